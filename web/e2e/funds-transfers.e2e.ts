// Transfers and withdrawals through the real dialogs against the local exchange and chain: a
// wallet-signed transfer to another wallet's account, a spot-to-perpetuals move, a fast
// withdrawal, a secure one that becomes a pending balance on the chain and is claimed there, and
// the fee of a spot-token transfer brought over from perpetuals. A transfer whose dialog is
// closed while the wallet still asks sends nothing and holds up no order of the key.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePageOnChain, WALLET_ADDRESS, type LocalChain } from './harness/localChain';
import type { TradePage } from './harness/tradePage';

let chain: LocalChain;
let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');
const OTHER_WALLET = '0x00000000000000000000000000000000000b0b0b';

async function shot(testId: string, name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await app.page.getByTestId(testId).screenshot({ path: resolve(SHOTS, name) });
}

type Row = { index: number; account_type: number; collateral: string; assets?: { asset_id: number; balance: string }[] };
async function mainAccount(address: string): Promise<Row> {
  const body = (await (await fetch(`${app.exchange.origin}/api/v1/account?by=l1_address&value=${address}`)).json()) as { accounts: Row[] };
  return body.accounts.find((a) => a.account_type === 0)!;
}
async function subAccount(): Promise<Row | undefined> {
  const body = (await (await fetch(`${app.exchange.origin}/api/v1/account?by=l1_address&value=${WALLET_ADDRESS}`)).json()) as {
    accounts: Row[];
  };
  return body.accounts.find((a) => a.account_type === 1);
}
const collateral = async (address: string) => Number((await mainAccount(address)).collateral);
const spotUsdc = async (address: string) => Number((await mainAccount(address)).assets?.find((a) => a.asset_id === 3)?.balance ?? 0);
/** USDC on both sides: the dialog takes it from the side the account's trading mode uses. */
const totalUsdc = async (address: string) => (await collateral(address)) + (await spotUsdc(address));

async function walletMenuButton(testId: string, menuShot?: string) {
  await app.page.getByTestId('wallet-dropdown').click();
  if (menuShot) await shot('wallet-dropdown-content', menuShot);
  await app.page.getByTestId('wallet-dropdown-content').getByTestId(testId).click();
}

const usdcOf = async (owner: string) =>
  (await chain.reader.readContract({
    address: chain.usdc,
    abi: chain.abis.StandInUsdc.abi,
    functionName: 'balanceOf',
    args: [owner],
  } as never)) as bigint;
const pendingOf = async (owner: string) =>
  (await chain.reader.readContract({
    address: chain.zk,
    abi: chain.abis.ZkQuorlinStandIn.abi,
    functionName: 'getPendingBalance',
    args: [owner, 3],
  } as never)) as bigint;

type DevnetWallet = { holdNext(): void; answerHeld(): void; prompts(): number };
/** The devnet wallet's test controls: keep the next prompt open, answer it, count prompts. */
const wallet = (call: keyof DevnetWallet) =>
  app.page.evaluate(
    (name) => (window as unknown as { __quorlinDevnetWallet: DevnetWallet }).__quorlinDevnetWallet[name](),
    call,
  ) as Promise<number | undefined>;

/** The next nonces of every key of the wallet's account, summed: what the exchange has taken. */
async function noncesTaken(): Promise<number> {
  const account = (await mainAccount(WALLET_ADDRESS)).index;
  const keys = (await (await fetch(`${app.exchange.origin}/api/v1/apikeys?account_index=${account}`)).json()) as {
    api_keys: { api_key_index: number }[];
  };
  let sum = 0;
  for (const { api_key_index } of keys.api_keys)
    sum += (
      (await (await fetch(`${app.exchange.origin}/api/v1/nextNonce?account_index=${account}&api_key_index=${api_key_index}`)).json()) as {
        nonce: number;
      }
    ).nonce;
  return sum;
}

async function bookMid(): Promise<number> {
  const book = (await (await fetch(`${app.exchange.origin}/api/v1/orderBookOrders?market_id=0&limit=1`)).json()) as {
    asks: { price: string }[];
    bids: { price: string }[];
  };
  return (Number(book.asks[0].price) + Number(book.bids[0].price)) / 2;
}

beforeAll(async () => {
  ({ chain, app } = await openTradePageOnChain(29));
}, 180_000);

afterAll(async () => {
  await app?.close();
  await chain?.stop();
}, 60_000);

describe('transfers', () => {
  test('to another wallet: looked up by address, charged its fee, signed by the wallet, both sides move', async () => {
    await mainAccount(OTHER_WALLET); // the exchange makes its account on first sight
    const [mine, theirs] = [await totalUsdc(WALLET_ADDRESS), await totalUsdc(OTHER_WALLET)];
    await walletMenuButton('transfer-button', 'wallet-menu-funds.png');
    const dialog = app.page.getByTestId('transfer-modal');
    await dialog.getByTestId('transfer-to').fill(OTHER_WALLET + 'ff'); // a longer paste is cut to an address
    expect(await dialog.getByTestId('transfer-to').inputValue()).toBe(OTHER_WALLET);
    await dialog.getByTestId('transfer-fee').waitFor({ timeout: 15_000 });
    expect(await dialog.getByTestId('transfer-fee').innerText()).toBe('1.00 USDC');
    // The balance reads as every balance of the client does: grouped, without padding zeros.
    expect(await dialog.getByTestId('transfer-available').innerText()).toMatch(/^\d{1,3}(,\d{3})*(\.\d*[1-9])? USDC$/);
    await dialog.getByTestId('transfer-amount').fill('12.5');
    await shot('transfer-modal', 'transfer-wallet.png');
    await dialog.getByTestId('transfer-submit').click();
    await shot('transfer-modal', 'transfer-wallet-confirm.png');
    await dialog.getByTestId('transfer-confirm-submit').click();
    await app.page.getByText('Transfer successful').first().waitFor({ timeout: 30_000 });
    await dialog.waitFor({ state: 'detached', timeout: 10_000 });
    expect(await totalUsdc(WALLET_ADDRESS)).toBeCloseTo(mine - 13.5, 6);
    expect(await totalUsdc(OTHER_WALLET)).toBeCloseTo(theirs + 12.5, 6);
  }, 120_000);

  test('an unknown address blocks the transfer', async () => {
    await walletMenuButton('transfer-button');
    const dialog = app.page.getByTestId('transfer-modal');
    // A valid address with no account: it is not looked up until complete, then not found.
    await dialog.getByTestId('transfer-to').fill('0x1234');
    await dialog.getByTestId('transfer-amount').fill('1');
    expect(await dialog.getByTestId('transfer-submit').isDisabled()).toBe(true);
    // The devnet makes an account for every address it sees: this one answers with none.
    await app.page.route(
      (url) => url.pathname === '/api/v1/account' && /c0c0c$/i.test(url.searchParams.get('value') ?? ''),
      (r) => r.fulfill({ status: 200, contentType: 'application/json', body: '{"code":200,"accounts":[]}' }),
    );
    await dialog.getByTestId('transfer-to').fill('0x00000000000000000000000000000000000c0c0c');
    await dialog.getByText('Account not found').waitFor({ timeout: 10_000 });
    expect(await dialog.getByTestId('transfer-submit').isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Close' }).click();
  }, 60_000);

  test('closed while the wallet asks: the signature is dropped, nothing is sent, and orders of the key go at once', async () => {
    const [mine, theirs, taken] = [await totalUsdc(WALLET_ADDRESS), await totalUsdc(OTHER_WALLET), await noncesTaken()];
    const orders = (await app.activeOrders()).length;
    const prompts = Number(await wallet('prompts'));
    await wallet('holdNext');
    await walletMenuButton('transfer-button');
    const dialog = app.page.getByTestId('transfer-modal');
    await dialog.getByTestId('transfer-to').fill(OTHER_WALLET);
    await dialog.getByTestId('transfer-fee').waitFor({ timeout: 15_000 });
    await dialog.getByTestId('transfer-amount').fill('3');
    await dialog.getByTestId('transfer-submit').click();
    await dialog.getByTestId('transfer-confirm-submit').click();
    await expect.poll(() => wallet('prompts'), { timeout: 10_000 }).toBe(prompts + 1);
    await dialog.getByRole('button', { name: 'Close' }).click();
    await dialog.waitFor({ state: 'detached' });

    // The wallet still asks: an order of the same key goes through at once all the same.
    const price = (Math.round(await bookMid()) * 0.8).toFixed(2);
    await app.placeLimit('buy', price, '0.0100');
    await expect.poll(async () => (await app.activeOrders()).length, { timeout: 10_000 }).toBe(orders + 1);

    // The wallet signs after all: the signature is dropped and nothing moves.
    await wallet('answerHeld');
    await app.placeLimit('buy', price, '0.0100');
    await expect.poll(async () => (await app.activeOrders()).length, { timeout: 10_000 }).toBe(orders + 2);
    await app.page.waitForTimeout(2_000);
    expect(await noncesTaken()).toBe(taken + 2);
    expect(await totalUsdc(OTHER_WALLET)).toBeCloseTo(theirs, 6);
    expect(await totalUsdc(WALLET_ADDRESS)).toBeCloseTo(mine, 6);
  }, 120_000);

  test('spot to perpetuals and back, from the wallet menu', async () => {
    // The spot/perpetuals split belongs to classic accounts: switch through the trading-mode dialog.
    await app.page.getByTestId('account-trading-mode-button').first().click();
    await app.page.getByTestId('use-classic-trading-account').click();
    await app.page.getByTestId('account-trading-mode-modal').waitFor({ state: 'detached', timeout: 30_000 });
    // A unified account's USDC was one balance; back in classic mode it is all on the perpetuals side.
    const [perps, spot] = [await collateral(WALLET_ADDRESS), await spotUsdc(WALLET_ADDRESS)];
    expect(spot).toBe(0);
    await walletMenuButton('spot-perps-transfer-button');
    const dialog = app.page.getByTestId('spot-perps-transfer-modal');
    await dialog.getByTestId('spot-perps-swap').click();
    expect(await dialog.getByTestId('spot-perps-submit').innerText()).toBe('Transfer funds to Spot');
    await dialog.getByTestId('spot-perps-amount').fill('20');
    await shot('spot-perps-transfer-modal', 'transfer-spot-perps.png');
    await dialog.getByTestId('spot-perps-submit').click();
    await dialog.waitFor({ state: 'detached', timeout: 30_000 });
    await expect.poll(() => spotUsdc(WALLET_ADDRESS), { timeout: 15_000 }).toBeCloseTo(spot + 20, 6);
    expect(await collateral(WALLET_ADDRESS)).toBeCloseTo(perps - 20, 6);

    await walletMenuButton('spot-perps-transfer-button');
    expect(await dialog.getByTestId('spot-perps-submit').innerText()).toBe('Transfer funds to Perps');
    await dialog.getByTestId('spot-perps-amount').fill('5');
    await dialog.getByTestId('spot-perps-submit').click();
    await dialog.waitFor({ state: 'detached', timeout: 30_000 });
    await expect.poll(() => collateral(WALLET_ADDRESS), { timeout: 15_000 }).toBeCloseTo(perps - 15, 6);
  }, 120_000);
});

describe('transfers between own accounts', () => {
  test('to a new sub-account, without fee or wallet prompt', async () => {
    await app.setStore({ showCreateSubAccount: true });
    const create = app.page.getByTestId('create-sub-account-modal');
    await create.getByRole('textbox').fill('Savings');
    await create.getByTestId('create-sub-account-submit').click();
    await create.waitFor({ state: 'detached', timeout: 30_000 });
    await expect.poll(async () => (await subAccount())?.index ?? 0, { timeout: 20_000 }).toBeGreaterThan(0);
    const sub = (await subAccount())!;
    const mine = await collateral(WALLET_ADDRESS);
    // The sub-accounts screens open the dialog by naming the target.
    await app.setStore({ transferModalToAccountIndex: sub.index });
    const dialog = app.page.getByTestId('account-transfer-modal');
    await dialog.getByTestId('account-transfer-amount').fill('30');
    await shot('account-transfer-modal', 'transfer-own-account.png');
    await dialog.getByTestId('account-transfer-submit').click();
    await app.page.getByText('Transfer successful').first().waitFor({ timeout: 30_000 });
    await dialog.waitFor({ state: 'detached', timeout: 10_000 });
    expect(await collateral(WALLET_ADDRESS)).toBeCloseTo(mine - 30, 6);
    const after = (await (await fetch(`${app.exchange.origin}/api/v1/account?by=index&value=${sub.index}`)).json()) as { accounts: Row[] };
    expect(Number(after.accounts[0].collateral)).toBeCloseTo(30, 6);
  }, 120_000);
});

describe('withdrawals', () => {
  test('a fast withdrawal takes the amount (fee included) off the perpetuals side', async () => {
    const before = await collateral(WALLET_ADDRESS);
    await walletMenuButton('withdraw-button');
    const dialog = app.page.getByTestId('withdraw-modal');
    await shot('withdraw-modal', 'withdraw-types.png');
    await dialog.getByTestId('withdraw-type-fast').click();
    await dialog.getByTestId('fast-withdraw-amount').fill('3.99');
    await dialog.getByText('Minimum withdrawal amount is 4 USDC').waitFor();
    await dialog.getByTestId('fast-withdraw-amount').fill('10');
    await dialog.getByTestId('fast-withdraw-fee').waitFor({ timeout: 15_000 });
    // The spot USDC the transfer tests left is not paid out: the form says so and offers the move.
    const spot = await spotUsdc(WALLET_ADDRESS);
    expect(spot).toBeGreaterThanOrEqual(1);
    await dialog.getByText('You can only withdraw from your perps balance.').waitFor();
    expect(await dialog.getByTestId('fast-withdraw-spot').innerText()).toContain(`${(Math.floor(spot * 100) / 100).toFixed(2)} USDC`);
    await shot('withdraw-modal', 'withdraw-fast.png');
    await dialog.getByTestId('fast-withdraw-spot-transfer').click();
    const move = app.page.getByTestId('spot-perps-transfer-modal');
    expect(await move.getByTestId('spot-perps-source').innerText()).toContain('Spot');
    expect(await move.getByTestId('spot-perps-submit').innerText()).toBe('Transfer funds to Perps');
    await shot('spot-perps-transfer-modal', 'withdraw-fast-spot-transfer.png');
    await move.getByRole('button', { name: 'Close' }).click();
    await move.waitFor({ state: 'detached' });
    await dialog.getByTestId('fast-withdraw-submit').click();
    await app.page.getByText('Your money is on the way!').first().waitFor({ timeout: 30_000 });
    await dialog.waitFor({ state: 'detached', timeout: 10_000 });
    expect(await collateral(WALLET_ADDRESS)).toBeCloseTo(before - 10, 6);
  }, 120_000);

  test('a secure withdrawal becomes a pending balance on the chain and is claimed there', async () => {
    const before = await collateral(WALLET_ADDRESS);
    const wallet = await usdcOf(WALLET_ADDRESS);
    await walletMenuButton('withdraw-button');
    const dialog = app.page.getByTestId('withdraw-modal');
    await dialog.getByTestId('withdraw-type-secure').click();
    await dialog.getByTestId('secure-withdraw-amount').fill('7.25');
    await shot('withdraw-modal', 'withdraw-secure.png');
    await dialog.getByTestId('secure-withdraw-submit').click();
    await app.page.getByText('Withdrawal request initiated successfully').first().waitFor({ timeout: 30_000 });
    expect(await collateral(WALLET_ADDRESS)).toBeCloseTo(before - 7.25, 6);

    // The exchange credits it on the chain once its delay is over.
    await expect.poll(() => pendingOf(WALLET_ADDRESS), { timeout: 30_000 }).toBe(7_250_000n);
    await walletMenuButton('withdraw-button');
    await dialog.getByTestId('claim-funds').waitFor({ timeout: 30_000 });
    expect(await dialog.getByTestId('claim-amount-3').innerText()).toBe('7.25 USDC');
    // The same reading raises the claimable-funds card, which stays until dismissed or used.
    const notice = app.page.getByTestId('claimable-funds-notice');
    await notice.waitFor({ timeout: 15_000 });
    expect(await notice.innerText()).toContain('7.250000 USDC');
    await notice.screenshot({ path: resolve(SHOTS, 'withdraw-claimable-notice.png') });
    await shot('withdraw-modal', 'withdraw-claim.png');
    await dialog.getByTestId('claim-3').click();
    await dialog.getByText('Your funds are on the way!').waitFor({ timeout: 30_000 });
    await shot('withdraw-modal', 'withdraw-claimed.png');
    expect(await pendingOf(WALLET_ADDRESS)).toBe(0n);
    expect(await usdcOf(WALLET_ADDRESS)).toBe(wallet + 7_250_000n);
    await expect.poll(() => notice.count(), { timeout: 15_000 }).toBe(0);
    await dialog.getByRole('button', { name: 'Close' }).click();
  }, 120_000);

  test('a withdrawal above 100,000 USDC asks for the survey once', async () => {
    // The perpetuals side holds the whole balance the account had when unified: more than enough.
    expect(await collateral(WALLET_ADDRESS)).toBeGreaterThan(100_000.01);

    await walletMenuButton('withdraw-button');
    const dialog = app.page.getByTestId('withdraw-modal');
    await dialog.getByTestId('withdraw-type-secure').click();
    await dialog.getByTestId('secure-withdraw-amount').fill('100000.01');
    await dialog.getByTestId('secure-withdraw-submit').click();
    const survey = app.page.getByTestId('withdrawal-survey-modal');
    await survey.waitFor({ timeout: 30_000 });
    expect(await survey.getByTestId('withdrawal-survey-submit').isDisabled()).toBe(true);
    await survey.getByText('Need the capital elsewhere').click();
    await survey.screenshot({ path: resolve(SHOTS, 'withdraw-survey.png') });
    await survey.getByTestId('withdrawal-survey-submit').click();
    await survey.waitFor({ state: 'detached' });
    // Never again: the preference that lets it show is off.
    const shown = await app.page.evaluate(
      () =>
        (
          window as unknown as { __quorlinStream: { app: { getState(): { preferences: { showWithdrawalSurvey: boolean } } } } }
        ).__quorlinStream.app.getState().preferences.showWithdrawalSurvey,
    );
    expect(shown).toBe(false);
  }, 120_000);

  test("past the rollup's three withdrawals in two hours, the Ethereum-side withdrawal goes through the main contract and is claimed", async () => {
    const dialog = app.page.getByTestId('withdraw-modal');
    // The form to request from, past a claim the chain may be holding.
    const requestForm = async () => {
      await walletMenuButton('withdraw-button');
      const types = dialog.getByTestId('withdraw-types');
      const claims = dialog.getByTestId('claim-funds');
      await expect.poll(async () => (await types.count()) + (await claims.count()), { timeout: 30_000 }).toBeGreaterThan(0);
      if (await claims.count()) await dialog.getByText('New Withdrawal Request').click();
      else await dialog.getByTestId('withdraw-type-secure').click();
      await dialog.getByTestId('secure-withdraw-amount').waitFor({ timeout: 15_000 });
    };
    // Two so far (the secure one and the survey's): a third, then the rollup refuses the fourth.
    await requestForm();
    await dialog.getByTestId('secure-withdraw-amount').fill('1');
    await dialog.getByTestId('secure-withdraw-submit').click();
    await app.page.getByText('Withdrawal request initiated successfully').first().waitFor({ timeout: 30_000 });
    await dialog.waitFor({ state: 'detached', timeout: 10_000 });
    await requestForm();
    await dialog.getByTestId('secure-withdraw-amount').fill('1');
    await dialog.getByTestId('secure-withdraw-submit').click();
    await app.page.getByText('L2 withdrawal limit reached (3 withdrawals per 2 hours).').first().waitFor({ timeout: 30_000 });
    const submit = dialog.getByTestId('secure-withdraw-submit');
    await expect.poll(() => submit.innerText(), { timeout: 10_000 }).toBe('Request L1 Withdrawal');
    await shot('withdraw-modal', 'withdraw-l1-mode.png');

    const before = await totalUsdc(WALLET_ADDRESS);
    const pending = await pendingOf(WALLET_ADDRESS);
    await submit.click();
    await app.page
      .getByText('Withdrawal request initiated successfully. Please check withdrawals in 2 hours to claim your funds.')
      .first()
      .waitFor({ timeout: 30_000 });
    // The exchange acts on the contract's queued request: the amount leaves the account, then
    // becomes the wallet's pending balance on the chain (the third withdrawal's may land too).
    await expect.poll(() => totalUsdc(WALLET_ADDRESS), { timeout: 30_000 }).toBeCloseTo(before - 1, 6);
    await expect.poll(() => pendingOf(WALLET_ADDRESS), { timeout: 30_000 }).toBeGreaterThanOrEqual(pending + 1_000_000n);

    // And the wallet claims it there, as any secure withdrawal.
    await walletMenuButton('withdraw-button');
    await dialog.getByTestId('claim-funds').waitFor({ timeout: 30_000 });
    await dialog.getByTestId('claim-3').click();
    // A refusal or a reverted claim names itself: the dialog's own text is what a failure shows.
    await expect
      .poll(async () => ((await dialog.getByText('Your funds are on the way!').count()) > 0 ? 'claimed' : await dialog.innerText()), {
        timeout: 30_000,
      })
      .toBe('claimed');
    expect(await pendingOf(WALLET_ADDRESS)).toBe(0n);
    await dialog.getByRole('button', { name: 'Close' }).click();
  }, 180_000);
});

// Last: it empties the spot USDC that the tests above move.
describe('the fee of a transfer to another wallet', () => {
  test('a spot token with no spot USDC: the link brings exactly the fee over from perpetuals', async () => {
    // The account is classic since the spot/perpetuals test: spot ETH, and every spot USDC (the 15 left) moved to perpetuals.
    const { index } = await mainAccount(WALLET_ADDRESS);
    await app.control(`/account/asset?account_index=${index}&asset_id=1&amount=1`);
    await walletMenuButton('spot-perps-transfer-button');
    const move = app.page.getByTestId('spot-perps-transfer-modal');
    await move.getByRole('button', { name: 'Max' }).click();
    await move.getByTestId('spot-perps-submit').click();
    await move.waitFor({ state: 'detached', timeout: 30_000 });
    await expect.poll(() => spotUsdc(WALLET_ADDRESS), { timeout: 15_000 }).toBeLessThan(0.01);
    const [perps, spot] = [await collateral(WALLET_ADDRESS), await spotUsdc(WALLET_ADDRESS)];
    expect(perps).toBeGreaterThan(1);

    await walletMenuButton('transfer-button');
    const dialog = app.page.getByTestId('transfer-modal');
    await dialog.getByTestId('transfer-to').fill(OTHER_WALLET);
    await dialog.getByTestId('transfer-fee').waitFor({ timeout: 15_000 });
    await dialog.getByTestId('transfer-asset').click();
    await app.page.getByRole('menuitem', { name: 'ETH', exact: true }).click();
    await dialog.getByTestId('transfer-amount').fill('0.5');
    await dialog.getByText('Not enough USDC for transfer fees').waitFor({ timeout: 15_000 });
    const link = dialog.getByRole('button', { name: 'Transfer 1 USDC from your perps account.' });
    await link.waitFor();
    expect(await dialog.getByTestId('transfer-submit').isDisabled()).toBe(true);
    await shot('transfer-modal', 'transfer-wallet-fee-cover.png');

    // The spot/perpetuals move's own toast has to go first, so the one seen next is the link's.
    await expect.poll(() => app.page.getByText('Transfer successful').count(), { timeout: 15_000 }).toBe(0);
    await link.click();
    await app.page.getByText('Transfer successful').first().waitFor({ timeout: 30_000 });
    await expect.poll(() => spotUsdc(WALLET_ADDRESS), { timeout: 15_000 }).toBeCloseTo(spot + 1, 6);
    expect(await collateral(WALLET_ADDRESS)).toBeCloseTo(perps - 1, 6);
    // The fee is there now: the warning goes and the transfer itself may be sent.
    await dialog.getByText('Not enough USDC for transfer fees').waitFor({ state: 'detached', timeout: 15_000 });
    await expect.poll(() => dialog.getByTestId('transfer-submit').isEnabled(), { timeout: 15_000 }).toBe(true);
    await dialog.getByRole('button', { name: 'Close' }).click();
  }, 120_000);
});

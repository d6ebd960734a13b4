// Deposits from another chain through the deposit dialog: a fresh intent address from the
// bridge service, the stand-in USDC sent to it on the local chain by an outside sender, and
// the dialog following the record until the exchange has credited the account, and keeping the
// address it asked for when an older intent of the chain receives funds. A bridge
// service that does not answer is said plainly, and the Ethereum deposit still works.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePageOnChain, exchangeCollateral as collateralOf, WALLET_ADDRESS, type LocalChain } from './harness/localChain';
import type { TradePage } from './harness/tradePage';
import { services } from './harness/services';

let chain: LocalChain;
let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');
// Long enough that the dialog's 5 s refresh sees the record while it is bridging, even on a busy machine.
const EXECUTE_MS = 15_000;

type BridgeRecord = { intent_address: string; status: string; source: string; amount: string; fast_bridge_tx_hash: string };

const dialog = () => app.page.getByTestId('deposit-modal');

async function shot(name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await dialog().screenshot({ path: resolve(SHOTS, name) });
}

const exchangeCollateral = () => collateralOf(app);

async function exchangeBridges(): Promise<BridgeRecord[]> {
  const r = await fetch(`${app.exchange.origin}/api/v1/bridges?l1_address=${WALLET_ADDRESS}`);
  return ((await r.json()) as { bridges: BridgeRecord[] }).bridges;
}

async function fault(path: string, status: number, times: number, body: string) {
  const r = await fetch(`${app.exchange.control}/faults/rest?path=${path}&status=${status}&times=${times}`, { method: 'POST', body });
  expect(r.ok).toBe(true);
}

/** Opens the dialog from the wallet menu and picks USDC to perpetuals. */
async function openWithUsdc() {
  await app.page.getByTestId('wallet-dropdown').click();
  await app.page.getByTestId('wallet-dropdown-content').getByTestId('deposit-button').click();
  await dialog().waitFor({ timeout: 10_000 });
  await dialog().getByTestId('deposit-token-select').click();
  await app.page.getByRole('menuitem', { name: /^USDC/ }).first().click();
}

async function chooseNetwork(name: string) {
  await dialog().getByTestId('deposit-network-select').click();
  await app.page.getByRole('menuitem', { name }).click();
  await expect.poll(() => dialog().getByTestId('deposit-network-select').innerText()).toContain(name);
}

/** An outside account sends the stand-in USDC: minted to the chain's operator, then transferred. */
async function sendUsdcFromOutside(to: `0x${string}`, micro: bigint): Promise<`0x${string}`> {
  const abi = chain.abis.StandInUsdc.abi;
  const account = chain.operator.account!;
  await chain.reader.waitForTransactionReceipt({
    hash: await chain.operator.writeContract({
      address: chain.usdc,
      abi,
      functionName: 'mint',
      args: [account.address, micro],
      chain: null,
      account,
    }),
  });
  const hash = await chain.operator.writeContract({
    address: chain.usdc,
    abi,
    functionName: 'transfer',
    args: [to, micro],
    chain: null,
    account,
  });
  await chain.reader.waitForTransactionReceipt({ hash });
  return hash;
}

beforeAll(async () => {
  // Deposits here go through the classic dialog; the outside checkout has its own suite.
  await services.switches({ deposit_flow_fun: 'false' });
  ({ chain, app } = await openTradePageOnChain(41, EXECUTE_MS));
}, 180_000);

afterAll(async () => {
  await app?.close();
  await chain?.stop();
}, 60_000);

describe('bridge deposit through an intent address', () => {
  test('an outside transfer to the intent address is followed until the exchange credits it', async () => {
    const before = await exchangeCollateral();
    await openWithUsdc();
    await shot('bridge-choose.png');
    await dialog().getByTestId('deposit-external-wallet').click();
    await dialog().getByTestId('deposit-fill-external').waitFor();
    expect(await dialog().getByTestId('deposit-network-select').innerText()).toContain('Arbitrum One');
    await chooseNetwork('Base');
    const show = dialog().getByTestId('deposit-show-address');
    expect(await show.isDisabled()).toBe(true);
    await dialog().getByTestId('deposit-confirm-usdc').check();
    await shot('bridge-fill-external.png');
    await show.click();

    // The address the service made for this deposit, and the service's own record of it.
    const addressBox = dialog().getByTestId('intent-address');
    await addressBox.waitFor({ timeout: 20_000 });
    const intent = (await addressBox.innerText()).trim() as `0x${string}`;
    expect(intent).toMatch(/^0x[0-9a-f]{40}$/);
    const [record] = await exchangeBridges();
    expect(record).toMatchObject({ intent_address: intent, status: 'pending', source: 'Base', amount: '0' });
    expect(await dialog().getByTestId('bridge-status').innerText()).toContain('Waiting Transfer');
    expect(await dialog().getByRole('img', { name: intent }).count()).toBe(1); // the QR code
    await shot('bridge-pending-waiting.png');

    await app.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await addressBox.click();
    await app.page.getByText('Address copied to clipboard').waitFor({ timeout: 10_000 });
    expect(await app.page.evaluate(() => navigator.clipboard.readText())).toBe(intent);

    const hash = await sendUsdcFromOutside(intent, 42_250_000n);
    await expect.poll(() => dialog().getByTestId('bridge-status').innerText(), { timeout: 30_000 }).toContain('Bridging');
    expect(await dialog().getByTestId('bridge-amount').innerText()).toBe('42.25 USDC');
    await shot('bridge-pending-bridging.png');

    await expect.poll(() => dialog().getByTestId('bridge-status').innerText(), { timeout: 60_000 }).toContain('Completed');
    await shot('bridge-pending-completed.png');
    // The arrival is announced once; dismissed so the Ethereum deposit below shows its own.
    const arrived = app.page.getByRole('status').filter({ hasText: 'Collateral is here!' });
    await arrived.waitFor({ timeout: 20_000 });
    await arrived.getByRole('button', { name: 'Close' }).click();
    await arrived.waitFor({ state: 'detached', timeout: 10_000 });
    await expect.poll(exchangeCollateral, { timeout: 20_000 }).toBeCloseTo(before + 42.25, 6);
    expect((await exchangeBridges())[0]).toMatchObject({ status: 'completed', amount: '42.25', fast_bridge_tx_hash: hash });
    const credit = (await (await fetch(`${app.exchange.origin}/api/v1/txFromL1TxHash?hash=${hash}`)).json()) as { status: number };
    expect(credit.status).toBe(2);

    // Back on the first step the record is listed among the ongoing deposits.
    await dialog().getByRole('button', { name: 'Back' }).click();
    await dialog().getByTestId('ongoing-deposits').waitFor();
    await dialog().getByTestId('bridge-card').getByRole('button').click();
    await shot('bridge-choose-ongoing.png');
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });
  }, 180_000);

  test('the address screen keeps the intent it asked for while an older one of the same chain receives funds', async () => {
    const askIntent = async () => {
      await openWithUsdc();
      await dialog().getByTestId('deposit-external-wallet').click();
      await chooseNetwork('Base');
      await dialog().getByTestId('deposit-confirm-usdc').check();
      await dialog().getByTestId('deposit-show-address').click();
      const box = dialog().getByTestId('intent-address');
      await box.waitFor({ timeout: 20_000 });
      return (await box.innerText()).trim() as `0x${string}`;
    };
    const older = await askIntent();
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });
    const fresh = await askIntent();
    expect(fresh).not.toBe(older);

    await sendUsdcFromOutside(older, 6_000_000n);
    await expect
      .poll(async () => Number((await exchangeBridges()).find((b) => b.intent_address === older)?.amount), { timeout: 30_000 })
      .toBe(6);
    // The dialog's next read of the list has the older intent first, newest by its update.
    await app.page.waitForResponse((r) => r.url().includes('/api/v1/bridges'), { timeout: 15_000 });
    await app.page.waitForTimeout(500);
    expect(await dialog().getByTestId('intent-address').innerText()).toBe(fresh);
    expect(await dialog().getByTestId('bridge-status').innerText()).toContain('Waiting Transfer');
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });
  }, 120_000);

  test('Solana refused under load shows its banner', async () => {
    await fault('/api/v1/createIntentAddress', 403, 1, '{"code": 403, "message": "solana deposits paused"}');
    await openWithUsdc();
    await dialog().getByTestId('deposit-external-wallet').click();
    await chooseNetwork('Solana');
    await dialog().getByTestId('deposit-confirm-usdc').check();
    await dialog().getByTestId('deposit-show-address').click();
    await dialog().getByTestId('solana-high-load').waitFor({ timeout: 20_000 });
    await shot('bridge-solana-high-load.png');
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });
  }, 60_000);

  test('a bridge service that does not answer is said plainly; the Ethereum deposit still works', async () => {
    const intents = (await exchangeBridges()).length;
    // Unavailable four times: the first request and its three retries.
    await fault('/api/v1/createIntentAddress', 503, 4, '{"code": 503, "message": "service unavailable"}');
    await openWithUsdc();
    await dialog().getByTestId('deposit-external-wallet').click();
    await dialog().getByTestId('deposit-confirm-usdc').check();
    await dialog().getByTestId('deposit-show-address').click();
    await dialog().getByTestId('bridge-unavailable').waitFor({ timeout: 30_000 });
    expect(await dialog().getByTestId('bridge-unavailable').innerText()).toMatch(/bridge service cannot be reached/);
    expect((await exchangeBridges()).length).toBe(intents);
    await shot('bridge-unavailable.png');

    const before = await exchangeCollateral();
    await dialog().getByRole('button', { name: 'Back' }).click();
    await dialog().getByTestId('deposit-connected-wallet').click();
    await expect.poll(() => dialog().getByTestId('deposit-balance').innerText(), { timeout: 20_000 }).toMatch(/USDC/);
    await dialog().getByTestId('deposit-amount').fill('6');
    await dialog().getByTestId('deposit-submit').click();
    await app.page.getByText('Collateral is here!').waitFor({ timeout: 60_000 });
    await expect.poll(exchangeCollateral, { timeout: 20_000 }).toBeCloseTo(before + 6, 6);
  }, 120_000);
});

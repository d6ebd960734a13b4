// The wallet-login kit against its devnet stand-in (devnet/login) and the login service
// (devnet/services login.mjs), which keeps an embedded wallet per e-mail and signs for it. Driven
// through the kit's own sign-in widget: an e-mail code from the service's outbox, the embedded
// wallet registering the device's key on the local exchange, the wallet menu's profile and upgrade
// buttons with the kit's profile panel, a fast withdrawal signed by the embedded wallet with the
// withdraw dialog's note, a contract deposit the service sends on the local chain after the kit's
// confirm step, a typed-data signature, and logging out of the kit. Checked on the service's own
// record, the chain and the exchange's state.
import { AxeBuilder } from '@axe-core/playwright';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { parseAbiItem, recoverTypedDataAddress } from 'viem';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser, openPage } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { startLocalChain, type LocalChain } from './harness/localChain';
import { requireBuilt } from './harness/requireBuilt';
import { SERVICES_ORIGIN, services } from './harness/services';
import { serveDist, type StaticServer } from './harness/staticServer';
import { dismissAccountTypeOffer } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
const EMAIL = 'trader@example.com';

interface LoginRecord {
  outbox: { email: string; code: string }[];
  signed: { address: string; message?: string; typedData?: { primaryType: string }; signature?: string }[];
  sent: { address: string; to: string; hash: string }[];
  wallets: { email: string; address: string; kind: string }[];
  sessions: number;
  deleted: number;
}
const record = async () => (await (await fetch(`${SERVICES_ORIGIN}/control/login`)).json()) as LoginRecord;
const post = async (path: string, body: unknown) => fetch(`${SERVICES_ORIGIN}${path}`, { method: 'POST', body: JSON.stringify(body) });

let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;
let chain: LocalChain;
let page: Page;

beforeAll(async () => {
  requireBuilt({ dist: true, exchange: true });
  // Deposits here go through the classic dialog.
  await services.switches({ deposit_flow_fun: 'false' });
  chain = await startLocalChain();
  exchange = await startExchange(71, chain.exchangeArgs());
  site = await serveDist();
  browser = await launchBrowser();
  ({ page } = await openPage(browser));
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.goto(`${site.url}/trade/ETH`);
  await page.getByTestId('account-NoWallet').waitFor({ state: 'attached', timeout: 20_000 });
}, 180_000);

afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
  await chain?.stop();
});

const widget = () => page.getByTestId('login-kit-widget');
const confirmStep = () => page.getByTestId('login-kit-confirm');
/** This tab's session token of the kit: what the page's own requests to the service carry. */
const sessionToken = () => page.evaluate(() => sessionStorage.getItem('quorlin-devnet-login-session') ?? '');
const profile = () => page.getByTestId('login-kit-profile');

async function shot(name: string, testId: string) {
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: resolve(SHOTS, name) });
  const axe = await new AxeBuilder({ page }).include(`[data-testid="${testId}"]`).analyze();
  expect(axe.violations.map((v) => v.id)).toEqual([]);
}

/** Signs in through the widget by keyboard, with the code the service put in the outbox. */
async function signInByEmail(email: string) {
  await page.getByTestId('navbar-connect').click({ timeout: 15_000 });
  await widget().waitFor();
  await page.keyboard.type(email);
  await page.keyboard.press('Enter');
  await widget().getByTestId('login-kit-code').waitFor();
  const code = (await record()).outbox.filter((m) => m.email === email).at(-1)!.code;
  await page.keyboard.type(code);
  await page.keyboard.press('Enter');
  await widget().waitFor({ state: 'detached', timeout: 10_000 });
}

async function authenticate() {
  const auth = page.getByTestId('authenticate-modal');
  await auth.waitFor({ timeout: 20_000 });
  await page.getByTestId('auth-main').click();
  await auth.waitFor({ state: 'detached', timeout: 30_000 });
  const terms = page.getByTestId('tos-accept');
  if (
    await terms.waitFor({ timeout: 10_000 }).then(
      () => true,
      () => false,
    )
  )
    await terms.click();
  await dismissAccountTypeOffer(page);
  await page.getByTestId('account-Exists').waitFor({ state: 'attached', timeout: 20_000 });
}

const walletOf = async (email: string) => (await record()).wallets.find((w) => w.email === email)!;

describe('wallet-login kit', () => {
  test('the login service refuses another environment, a wrong code past five tries and signing without a session', async () => {
    expect((await post('/login/email', { environmentId: 'another', email: EMAIL })).status).toBe(401);
    const { flowId } = (await (
      await post('/login/email', { environmentId: 'devnet0login0kit0environment0000', email: 'x@example.com' })
    ).json()) as {
      flowId: string;
    };
    const code = (await record()).outbox.at(-1)!.code;
    const wrong = code === '000000' ? '111111' : '000000';
    for (let i = 0; i < 5; i++) expect((await post('/login/verify', { flowId, code: wrong })).status).toBe(403);
    // Five wrong tries use the code up: the right one no longer opens a session.
    expect((await post('/login/verify', { flowId, code })).status).toBe(410);
    expect((await post('/login/sign', { token: 'forged', message: 'hi' })).status).toBe(401);
    for (const path of ['/login/send', '/login/signTypedData', '/login/delete'])
      expect((await post(path, { token: 'forged', transaction: {}, typedData: {} })).status).toBe(401);
    expect((await record()).wallets).toEqual([]);
  });

  test('deleting an account forgets its wallet and key: the same e-mail comes back with a new address', async () => {
    const email = 'leaving@example.com';
    const signIn = async () => {
      const { flowId } = (await (await post('/login/email', { environmentId: 'devnet0login0kit0environment0000', email })).json()) as {
        flowId: string;
      };
      const code = (await record()).outbox.filter((m) => m.email === email).at(-1)!.code;
      return (await (await post('/login/verify', { flowId, code })).json()) as { token: string; address: string };
    };
    const first = await signIn();
    const second = await signIn();
    expect(second.address).toBe(first.address);
    expect((await post('/login/delete', { token: first.token })).status).toBe(200);
    // Every session of the account ends with it.
    expect((await post('/login/session', { token: second.token })).status).toBe(401);
    expect((await record()).wallets.some((w) => w.email === email)).toBe(false);
    const again = await signIn();
    expect(again.address).not.toBe(first.address);
    await post('/login/delete', { token: again.token });
  });

  test('the sign-in widget offers the e-mail wallet beside the browser wallet, at both sizes', async () => {
    await page.getByTestId('navbar-connect').click();
    await widget().waitFor();
    expect(
      await widget()
        .getByTestId('login-kit-email')
        .evaluate((el) => el === document.activeElement),
    ).toBe(true);
    expect(await widget().getByTestId('wallet-option-org.quorlin.devnet-wallet').innerText()).toBe('Devnet Wallet');
    await shot('login-kit-widget.png', 'login-kit-widget');
    // A malformed address is the service's refusal, shown in the widget.
    await page.keyboard.type('not-an-address');
    await page.keyboard.press('Enter');
    await expect.poll(() => widget().getByTestId('login-kit-error').innerText()).toBe('enter a valid e-mail address');
    await page.keyboard.press('Escape');
    await widget().waitFor({ state: 'detached' });

    await page.setViewportSize({ width: 390, height: 844 });
    await page.getByTestId('navbar-connect').click();
    await widget().waitFor();
    expect((await widget().boundingBox())!.width).toBeGreaterThan(360);
    await shot('login-kit-widget-phone.png', 'login-kit-widget');
    await page.keyboard.press('Escape');
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test(
    'an e-mail sign-in registers the key with signatures from the service; the page never holds the wallet key',
    { timeout: 120_000 },
    async () => {
      await signInByEmail(EMAIL);
      const wallet = await walletOf(EMAIL);
      expect(await page.evaluate(() => localStorage.getItem('quorlin_last_wallet'))).toBe('emailwallet');
      await expect
        .poll(() =>
          page.evaluate(
            () =>
              (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState()
                .l1Address,
          ),
        )
        .toBe(wallet.address);
      await authenticate();

      // The service signed the account access and the key registration for this address, and the
      // exchange holds the key the page keeps.
      const messages = (await record()).signed.filter((s) => s.address === wallet.address).map((s) => s.message ?? '');
      expect(messages.some((m) => Buffer.from(m.slice(2), 'hex').toString('utf8').startsWith('Access Quorlin account.'))).toBe(true);
      expect(messages.length).toBe(2);
      const accounts = (await (await fetch(`${exchange.origin}/api/v1/account?by=l1_address&value=${wallet.address}`)).json()) as {
        accounts: { index: number }[];
      };
      const index = accounts.accounts[0].index;
      // "Exists" is the page's own check that the exchange holds the key it keeps for the account.
      const keys = (await (await fetch(`${exchange.origin}/api/v1/apikeys?account_index=${index}&api_key_index=0`)).json()) as {
        api_keys: { public_key: string }[];
      };
      expect(keys.api_keys[0].public_key).toMatch(/^(0x)?[0-9a-f]{80}$/);
      await page.getByTestId('account-Exists').waitFor({ state: 'attached' });

      // Nothing of the wallet's key is on the page: only the session token of this tab.
      const storage = await page.evaluate(() => JSON.stringify({ ...localStorage, ...sessionStorage }));
      expect(JSON.stringify(await record())).not.toMatch(/privateKey|"key"/);
      expect(storage).not.toContain('privateKey');

      // A reload keeps the e-mail session and the account.
      await page.reload();
      await page.getByTestId('account-Exists').waitFor({ state: 'attached', timeout: 20_000 });
      await dismissAccountTypeOffer(page);
    },
  );

  test('the wallet menu opens the kit profile; no upgrade for a wallet of the newest kind', async () => {
    await page.getByTestId('wallet-dropdown').click({ timeout: 20_000 });
    const menu = page.getByTestId('wallet-dropdown-content');
    expect(await menu.getByTestId('wallet-upgrade').count()).toBe(0);
    await menu.getByTestId('wallet-profile').click();
    await profile().waitFor();
    expect(await profile().getByTestId('login-kit-profile-email').innerText()).toBe(EMAIL);
    expect(await profile().getByTestId('login-kit-profile-address').innerText()).toBe((await walletOf(EMAIL)).address);
    // The client keeps the kit's account deletion hidden.
    expect(await profile().getByTestId('login-kit-profile-delete').isVisible()).toBe(false);
    await shot('login-kit-profile.png', 'login-kit-profile');
    await page.keyboard.press('Escape');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.getByTestId('wallet-dropdown').click();
    await page.getByTestId('wallet-dropdown-content').getByTestId('wallet-profile').click();
    await profile().waitFor();
    await shot('login-kit-profile-phone.png', 'login-kit-profile');
    await page.keyboard.press('Escape');
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test('a fast withdrawal to the e-mail wallet is signed by it and warns with a way to its profile', { timeout: 90_000 }, async () => {
    const wallet = await walletOf(EMAIL);
    const collateral = async () =>
      Number(
        (
          (await (await fetch(`${exchange.origin}/api/v1/account?by=l1_address&value=${wallet.address}`)).json()) as {
            accounts: { collateral: string }[];
          }
        ).accounts[0].collateral,
      );
    const before = await collateral();
    const signedBefore = (await record()).signed.length;
    const open = async () => {
      await page.getByTestId('wallet-dropdown').click();
      await page.getByTestId('wallet-dropdown-content').getByTestId('withdraw-button').click();
      await page.getByTestId('withdraw-modal').getByTestId('withdraw-type-fast').click();
    };
    await open();
    const dialog = page.getByTestId('withdraw-modal');
    await dialog.getByTestId('withdraw-embedded-wallet-note').waitFor();
    // Another target is not the e-mail wallet: no note.
    await dialog.getByTestId('fast-withdraw-target').fill('0x00000000000000000000000000000000000b0b0b');
    expect(await dialog.getByTestId('withdraw-embedded-wallet-note').count()).toBe(0);
    await dialog.getByTestId('fast-withdraw-target').fill(wallet.address);
    await dialog.getByTestId('withdraw-embedded-wallet-profile').click();
    await dialog.waitFor({ state: 'detached' });
    await profile().waitFor();
    await page.keyboard.press('Escape');

    await open();
    await dialog.getByTestId('fast-withdraw-amount').fill('10');
    await dialog.getByTestId('fast-withdraw-fee').waitFor({ timeout: 15_000 });
    await dialog.getByTestId('fast-withdraw-submit').click();
    await page.getByText('Your money is on the way!').first().waitFor({ timeout: 30_000 });
    expect(await collateral()).toBeCloseTo(before - 10, 6);
    expect((await record()).signed.slice(signedBefore).map((s) => s.address)).toEqual([wallet.address]);
  });

  test(
    'a contract deposit from the e-mail wallet waits for the kit confirm step, then lands on the chain and the exchange',
    { timeout: 120_000 },
    async () => {
      const wallet = await walletOf(EMAIL);
      const address = wallet.address as `0x${string}`;
      // The e-mail wallet holds gas and USDC on the local chain, as a funded one would.
      await chain.rpcCall('anvil_setBalance', [address, '0x56BC75E2D63100000']);
      await chain.reader.waitForTransactionReceipt({
        hash: await chain.operator.writeContract({
          address: chain.usdc,
          abi: chain.abis.StandInUsdc.abi,
          functionName: 'mint',
          args: [address, 100_000_000n],
          account: chain.operator.account!,
          chain: chain.operator.chain,
        }),
      });
      const collateral = async () =>
        Number(
          (
            (await (await fetch(`${exchange.origin}/api/v1/account?by=l1_address&value=${address}`)).json()) as {
              accounts: { collateral: string }[];
            }
          ).accounts[0].collateral,
        );
      const before = await collateral();

      const dialog = page.getByTestId('deposit-modal');
      await page.getByTestId('wallet-dropdown').click();
      await page.getByTestId('wallet-dropdown-content').getByTestId('deposit-button').click();
      await dialog.waitFor({ timeout: 10_000 });
      await dialog.getByTestId('deposit-token-select').click();
      await page.getByRole('menuitem', { name: /^USDC/ }).first().click();
      await dialog.getByTestId('deposit-connected-wallet').click();
      await expect.poll(() => dialog.getByTestId('deposit-balance').innerText(), { timeout: 20_000 }).toBe('100 USDC');
      await dialog.getByTestId('deposit-amount').fill('12.5');
      await dialog.getByTestId('deposit-submit').click();

      // The approval: the kit names the token contract and the call, and nothing is sent before the yes.
      await confirmStep().waitFor({ timeout: 15_000 });
      expect(await confirmStep().getByRole('heading').innerText()).toBe('Confirm transaction');
      expect(await confirmStep().getByTestId('login-kit-confirm-rows').innerText()).toContain(chain.usdc);
      expect((await record()).sent).toEqual([]);
      await shot('login-kit-confirm.png', 'login-kit-confirm');
      // By keyboard: the focus starts on Reject, Tab moves to Confirm.
      expect(
        await confirmStep()
          .getByTestId('login-kit-confirm-reject')
          .evaluate((el) => el === document.activeElement),
      ).toBe(true);
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      // The deposit itself, to the main contract.
      await expect.poll(async () => (await record()).sent.length, { timeout: 15_000 }).toBe(1);
      await confirmStep().waitFor({ timeout: 15_000 });
      expect(await confirmStep().getByTestId('login-kit-confirm-rows').innerText()).toContain(chain.zk);
      await confirmStep().getByTestId('login-kit-confirm-accept').click();

      await page.getByText('Collateral is here!').waitFor({ timeout: 45_000 });
      const sent = (await record()).sent;
      expect(sent.map((s) => [s.address, s.to.toLowerCase()])).toEqual([
        [address, chain.usdc.toLowerCase()],
        [address, chain.zk.toLowerCase()],
      ]);
      const deposits = await chain.reader.getLogs({
        address: chain.zk,
        event: parseAbiItem('event Deposit(uint48 toAccountIndex, address toAddress, uint16 assetIndex, uint8 routeType, uint128 amount)'),
        fromBlock: 0n,
      });
      expect(deposits.map((d) => [d.transactionHash, d.args.toAddress, d.args.amount])).toEqual([[sent[1].hash, address, 12_500_000n]]);
      await expect.poll(collateral, { timeout: 20_000 }).toBeCloseTo(before + 12.5, 6);
    },
  );

  test('a typed-data signature waits for the confirm step, is refusable, and is made for the local chain only', async () => {
    const wallet = await walletOf(EMAIL);
    await page.setViewportSize({ width: 390, height: 844 });
    const typed = {
      domain: { name: 'Quorlin', version: '1', chainId: 1, verifyingContract: chain.zk },
      types: {
        Approval: [
          { name: 'account', type: 'address' },
          { name: 'amount', type: 'uint256' },
        ],
      },
      primaryType: 'Approval',
      message: { account: wallet.address, amount: '5000000' },
    };
    const ask = (data: unknown) =>
      page.evaluate(
        ([from, body]) =>
          (
            window as unknown as { __quorlinLoginKit: { request(a: { method: string; params: unknown[] }): Promise<string> } }
          ).__quorlinLoginKit
            .request({ method: 'eth_signTypedData_v4', params: [from, JSON.stringify(body)] })
            .then(
              (signature) => ({ signature, code: 0 }),
              (e: { code: number }) => ({ signature: '', code: e.code }),
            ),
        [wallet.address, data] as const,
      );

    const refused = ask(typed);
    await confirmStep().waitFor();
    expect(await confirmStep().getByRole('heading').innerText()).toBe('Signature request');
    expect(await confirmStep().getByTestId('login-kit-confirm-data').innerText()).toContain('5000000');
    await shot('login-kit-confirm-phone.png', 'login-kit-confirm');
    await page.keyboard.press('Escape');
    expect(await refused).toEqual({ signature: '', code: 4001 });

    const signedBefore = (await record()).signed.length;
    const accepted = ask(typed);
    await confirmStep().getByTestId('login-kit-confirm-accept').click();
    const { signature } = await accepted;
    const { EIP712Domain: _, ...types } = { EIP712Domain: [], ...typed.types };
    expect(
      await recoverTypedDataAddress({
        domain: typed.domain,
        types,
        primaryType: 'Approval',
        message: { ...typed.message, amount: 5_000_000n },
        signature: signature as `0x${string}`,
      }),
    ).toBe(wallet.address);
    const landed = (await record()).signed.slice(signedBefore);
    expect(landed.map((s) => [s.address, s.typedData?.primaryType, s.signature])).toEqual([[wallet.address, 'Approval', signature]]);

    // Another chain is refused by the kit before any prompt, and by the service even with the page's own token.
    expect(await ask({ ...typed, domain: { ...typed.domain, chainId: 5 } })).toEqual({ signature: '', code: 4901 });
    expect(await confirmStep().count()).toBe(0);
    const token = await sessionToken();
    const direct = await post('/login/signTypedData', { token, typedData: { ...typed, domain: { ...typed.domain, chainId: 5 } } });
    expect(direct.status).toBe(403);
    const sendElsewhere = await post('/login/send', { token, transaction: { from: wallet.address, to: chain.zk, chainId: '0x5' } });
    expect(sendElsewhere.status).toBe(403);
    const notMine = await post('/login/send', { token, transaction: { from: '0x00000000000000000000000000000000000b0b0b', to: chain.zk } });
    expect(notMine.status).toBe(403);
    expect((await record()).signed.length).toBe(signedBefore + 1);
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test('logging out from the wallet menu ends the kit session', async () => {
    await page.getByTestId('wallet-dropdown').click();
    await page.getByTestId('wallet-dropdown-content').getByRole('button', { name: 'Log out' }).click();
    await page.getByTestId('account-NoWallet').waitFor({ state: 'attached', timeout: 15_000 });
    expect((await record()).sessions).toBe(0);
    await page.reload();
    await page.getByTestId('account-NoWallet').waitFor({ state: 'attached', timeout: 20_000 });
  });

  test('a wallet of an older kind is offered the upgrade, which keeps its address', { timeout: 90_000 }, async () => {
    expect(
      (await fetch(`${SERVICES_ORIGIN}/control/login/kind`, { method: 'POST', body: JSON.stringify({ kind: 'embedded-v1' }) })).ok,
    ).toBe(true);
    const email = 'older@example.com';
    await signInByEmail(email);
    await authenticate();
    const before = await walletOf(email);
    expect(before.kind).toBe('embedded-v1');
    await page.getByTestId('wallet-dropdown').click({ timeout: 20_000 });
    await page.getByTestId('wallet-dropdown-content').getByTestId('wallet-upgrade').click();
    await profile().waitFor();
    await expect.poll(() => profile().getByTestId('login-kit-profile-kind').innerText()).toBe('Embedded wallet');
    expect(await walletOf(email)).toEqual({ ...before, kind: 'embedded-v2' });
    await page.keyboard.press('Escape');
    await page.getByTestId('wallet-dropdown').click();
    expect(await page.getByTestId('wallet-dropdown-content').getByTestId('wallet-upgrade').count()).toBe(0);
    await page.keyboard.press('Escape');
  });

  test(
    'on a phone the kit signs in by redirect through the service page and back, with a code only this tab can use',
    { timeout: 90_000 },
    async () => {
      await page.getByTestId('wallet-dropdown').click({ timeout: 20_000 });
      await page.getByTestId('wallet-dropdown-content').getByRole('button', { name: 'Log out' }).click();
      await page.getByTestId('account-NoWallet').waitFor({ state: 'attached', timeout: 15_000 });
      const returns: string[] = [];
      page.on('framenavigated', (frame) => {
        if (frame === page.mainFrame() && frame.url().includes('dlk_code=')) returns.push(frame.url());
      });
      const email = 'phone@example.com';
      await page.setViewportSize({ width: 390, height: 844 });
      await page.getByTestId('navbar-connect').click();
      await widget().waitFor();
      await page.keyboard.type(email);
      await page.keyboard.press('Enter');

      // The service's own page, with the e-mail carried over; the code is entered there.
      const hosted = page.getByTestId('login-hosted');
      await hosted.waitFor({ timeout: 15_000 });
      expect(new URL(page.url()).origin).toBe(SERVICES_ORIGIN);
      expect(await hosted.getByTestId('login-hosted-email').inputValue()).toBe(email);
      await shot('login-kit-redirect-phone.png', 'login-hosted');
      await page.keyboard.press('Enter');
      await hosted.getByTestId('login-hosted-code').waitFor();
      await page.setViewportSize({ width: 1440, height: 900 });
      await shot('login-kit-redirect.png', 'login-hosted');
      await page.setViewportSize({ width: 390, height: 844 });
      const code = (await record()).outbox.filter((m) => m.email === email).at(-1)!.code;
      await page.keyboard.type(code);
      await page.keyboard.press('Enter');

      // Back on the client, signed in with the e-mail wallet; the code has left the address.
      await page.waitForURL((url) => url.origin === site.url, { timeout: 15_000 });
      const wallet = await walletOf(email);
      await expect
        .poll(
          () =>
            page.evaluate(
              () =>
                (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState()
                  .l1Address,
            ),
          { timeout: 20_000 },
        )
        .toBe(wallet.address);
      expect(page.url()).not.toContain('dlk_code');
      expect(await page.evaluate(() => localStorage.getItem('quorlin_last_wallet'))).toBe('emailwallet');
      await authenticate();

      // The code came back once; used, or without this tab's verifier, it opens nothing.
      const codes = new Set(returns.map((url) => new URLSearchParams(new URL(url).hash.slice(1)).get('dlk_code')));
      expect(codes.size).toBe(1);
      const [once] = codes;
      expect((await post('/login/token', { code: once, verifier: 'x'.repeat(43) })).status).toBe(403);
      // The service sends nobody back to a page outside the environment.
      const query = (uri: string) =>
        new URLSearchParams({
          environmentId: 'devnet0login0kit0environment0000',
          redirect_uri: uri,
          state: 's'.repeat(22),
          code_challenge: 'c'.repeat(43),
        });
      expect((await fetch(`${SERVICES_ORIGIN}/login/authorize?${query(`${site.url}/trade`)}`)).status).toBe(200);
      expect((await fetch(`${SERVICES_ORIGIN}/login/authorize?${query('https://elsewhere.example/trade')}`)).status).toBe(400);
      await page.setViewportSize({ width: 1440, height: 900 });
    },
  );
});

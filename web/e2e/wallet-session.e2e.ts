// The wallet session in headless Chromium with the devnet wallet: connect, reconnect on reload,
// disconnect, refuse a signature; and against the local exchange the whole authentication with
// Remember me on and off.
import { rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { EXCHANGE_PORT, startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';
import { buildWalletHarness } from '../pages/wallet/testing/buildHarness';
import { createRegistry, standInAccounts } from '../pages/wallet/testing/standInExchange';

const OUT = `/tmp/quorlin-wallet-session-${process.pid}`;
const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';
const EXCHANGE = `http://127.0.0.1:${EXCHANGE_PORT}`;

let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;

beforeAll(async () => {
  requireBuilt({ exchange: true });
  await buildWalletHarness(OUT);
  site = await serveDist(OUT);
  browser = await launchBrowser();
  exchange = await startExchange(1);
}, 180_000);
afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
  rmSync(OUT, { recursive: true, force: true });
});

const state = (page: Page, name: string) => page.getByTestId(`account-${name}`).waitFor({ timeout: 15_000 });

async function connect(page: Page) {
  await page.getByTestId('navbar-connect').click();
  await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click();
  await expect.poll(() => page.getByTestId('l1-address').textContent()).toBe(WALLET);
}

const storedKey = (page: Page) => page.evaluate(() => localStorage.getItem('signature_v5'));

/** The wallet signs the key-registration text at once but hands the signature back only when the test says. */
async function holdRegistrationSignature(page: Page) {
  await page.addInitScript(() => {
    type Provider = { request(args: { method: string; params?: unknown[] }): Promise<unknown>; held?: boolean };
    const w = window as unknown as { releaseSignature?: () => void };
    const text = (message: unknown) =>
      typeof message === 'string' && message.startsWith('0x')
        ? new TextDecoder().decode(Uint8Array.from(message.slice(2).match(/../g) ?? [], (h) => parseInt(h, 16)))
        : String(message);
    window.addEventListener('eip6963:announceProvider', (event) => {
      const provider = (event as CustomEvent<{ provider: Provider }>).detail.provider;
      if (provider.held) return;
      provider.held = true;
      const request = provider.request;
      provider.request = async (args) => {
        const signature = await request(args);
        if (args.method === 'personal_sign' && !text(args.params?.[0]).startsWith('Access Quorlin account')) {
          await new Promise<void>((release) => (w.releaseSignature = release));
        }
        return signature;
      };
    });
  });
}

const exchangeJson = async (path: string) => (await fetch(`${EXCHANGE}/api/v1/${path}`)).json();

describe('wallet session', () => {
  test('a fresh page settles on NoWallet; connecting, reloading and disconnecting follow the wallet', async () => {
    const { page, console } = await openPage(browser);
    await page.goto(`${site.url}/trade/ETH`);
    await state(page, 'NoWallet');
    await connect(page);
    // Without an account for the address the exchange answers 400 and the deposit decides.
    // The exchange decides: an account without this browser's key, or none (then the deposit decides).
    await page.locator('[data-testid=account-KeysDontMatch], [data-testid=account-ShouldDeposit]').first().waitFor({ timeout: 15_000 });

    await page.reload();
    await expect.poll(() => page.getByTestId('l1-address').textContent(), { timeout: 15_000 }).toBe(WALLET);

    await page.getByTestId('address-dropdown').click();
    await page.getByTestId('address-disconnect').click();
    await state(page, 'NoWallet');
    await page.reload();
    await state(page, 'NoWallet');
    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
  });

  test('refusing the account-access signature ends with the error message and no key', async () => {
    const { page } = await openPage(browser);
    await standInAccounts(page, createRegistry(WALLET, 5));
    await page.goto(`${site.url}/trade/ETH`);
    await connect(page);
    await state(page, 'KeysDontMatch');
    // A wallet that just connected to an account this browser did not use asks to authenticate.
    const dialog = page.getByTestId('authenticate-modal');
    await dialog.waitFor();
    await page.evaluate(() => (window as unknown as { __quorlinDevnetWallet: { refuseNext(): void } }).__quorlinDevnetWallet.refuseNext());
    await page.getByTestId('auth-main').click();
    await expect.poll(() => page.getByTestId('auth-error').textContent()).toBe('Something went wrong. Please try again later.');
    await expect.poll(() => page.getByTestId('auth-main').textContent()).toBe('Try Again');
    expect(await page.evaluate(() => localStorage.getItem('signature_v5'))).toBeNull();
    await state(page, 'KeysDontMatch');
  });

  test('with stand-ins for the accounts part: authenticate, reach Exists, and reload with Remember me on and off', async () => {
    const { page, console } = await openPage(browser);
    const registry = createRegistry(WALLET, 5);
    await standInAccounts(page, registry);
    await page.goto(`${site.url}/trade/ETH`);
    await connect(page);
    await page.getByTestId('authenticate-modal').waitFor();
    await page.getByTestId('auth-main').click();
    await state(page, 'Exists');
    expect(registry.posted).toContain(8);
    expect(registry.keys.get(0)).toMatch(/^[0-9a-f]{80}$/);
    const proof = await page.evaluate(
      () =>
        (
          window as unknown as { __walletHarness: { store: { getState(): { proof: { message: string } } } } }
        ).__walletHarness.store.getState().proof,
    );
    expect(proof.message).toMatch(
      /^Access Quorlin account\.\n\nOnly sign this message for a trusted client!\nChain ID: 304\n\nTimestamp: \d+\.$/,
    );
    await page.getByTestId('authenticate-modal').waitFor({ state: 'detached' });
    expect(await page.getByTestId('real-action').isVisible()).toBe(true);

    // Remember me on: the sealed key survives a reload and the key check passes again.
    const sealed = await storedKey(page);
    expect(sealed).toMatch(/"v":1/);
    await page.reload();
    await state(page, 'Exists');

    // Remember me off: a new key is registered but not kept, so a reload asks again.
    await page.evaluate(() => localStorage.removeItem('signature_v5'));
    await page.reload();
    await state(page, 'KeysDontMatch');
    await page.getByTestId('blocker-authenticate').click();
    await page.getByTestId('remember-me').uncheck();
    await page.getByTestId('auth-main').click();
    await state(page, 'Exists');
    expect(await storedKey(page)).toBeNull();
    expect(await page.evaluate(() => localStorage.getItem('lastAccountIndex'))).toBe('5');
    await page.reload();
    await state(page, 'KeysDontMatch');
    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
  });

  test('cancelling while the wallet shows the registration text: the late signature is dropped and the exchange registers nothing', async () => {
    const { page } = await openPage(browser);
    await holdRegistrationSignature(page);
    const posted: string[] = [];
    page.on('request', (r) => r.url().includes('/api/v1/sendTx') && posted.push(r.postData() ?? ''));
    await page.goto(`${site.url}/trade/ETH`);
    await connect(page);
    await page.getByTestId('authenticate-modal').waitFor();
    await page.getByTestId('auth-main').click();
    // The access message is signed; the registration signature is now waiting in the wallet.
    await expect
      .poll(() => page.evaluate(() => typeof (window as unknown as { releaseSignature?: unknown }).releaseSignature), { timeout: 15_000 })
      .toBe('function');
    const account = Number(await page.getByTestId('account-index').textContent());
    const keysBefore = await exchangeJson(`apikeys?account_index=${account}&api_key_index=0`);
    const nonceBefore = await exchangeJson(`nextNonce?account_index=${account}&api_key_index=0`);

    await page.getByTestId('auth-cancel').click();
    await page.evaluate(() => (window as unknown as { releaseSignature: () => void }).releaseSignature());
    await expect.poll(() => page.getByTestId('auth-main').textContent()).toBe('Authenticate');
    await page.waitForTimeout(3_000);
    expect(posted).toEqual([]);
    expect(await exchangeJson(`apikeys?account_index=${account}&api_key_index=0`)).toEqual(keysBefore);
    expect(await exchangeJson(`nextNonce?account_index=${account}&api_key_index=0`)).toEqual(nonceBefore);
    expect(await storedKey(page)).toBeNull();
  });

  test('authenticating signs the access message, registers the key and reaches Exists; Remember me decides what a reload keeps', async () => {
    const { page } = await openPage(browser);
    await page.goto(`${site.url}/trade/ETH`);
    await connect(page);
    await page.getByTestId('authenticate-modal').waitFor();
    await page.getByTestId('auth-main').click();
    await state(page, 'Exists');
    const proof = await page.evaluate(
      () =>
        (
          window as unknown as { __walletHarness: { store: { getState(): { proof: { message: string } } } } }
        ).__walletHarness.store.getState().proof,
    );
    expect(proof.message).toMatch(/^Access Quorlin account\./);
    expect(await page.evaluate(() => localStorage.getItem('signature_v5'))).not.toBeNull();
    await page.reload();
    await state(page, 'Exists');

    // Remember me off: the key lives only in the page, so a reload asks again.
    await page.evaluate(() => localStorage.removeItem('signature_v5'));
    await page.reload();
    await state(page, 'KeysDontMatch');
    await page.getByTestId('blocker-authenticate').click();
    await page.getByTestId('remember-me').uncheck();
    await page.getByTestId('auth-main').click();
    await state(page, 'Exists');
    expect(await page.evaluate(() => localStorage.getItem('signature_v5'))).toBeNull();
    await page.reload();
    await state(page, 'KeysDontMatch');
  });
});

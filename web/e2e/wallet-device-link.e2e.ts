// The device link in headless Chromium: a receiving page types the code, sees whose account it
// is, and takes the session over; an expired link says so. Handing a session over between two
// pages needs a key registered at the local exchange, which does not serve accounts yet.
import { rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { EXCHANGE_PORT, exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { serveDist, type StaticServer } from './harness/staticServer';
import { buildWalletHarness } from '../pages/wallet/testing/buildHarness';
import { makeDeviceLinkToken } from '../pages/wallet/deviceLink/deviceLinkToken';

const OUT = `/tmp/quorlin-wallet-link-${process.pid}`;
const CODE = 'Qx7kP2mN9z';
const LINKED = '0x2B5AD5c4795c026514f8317c7a215E218DcCD6cF';

let browser: Browser;
let site: StaticServer;
let exchange: TestExchange | undefined;
let registersKeys = false;

beforeAll(async () => {
  await buildWalletHarness(OUT);
  site = await serveDist(OUT);
  browser = await launchBrowser();
  if (exchangeAvailable()) {
    exchange = await startExchange(1);
    registersKeys = (await fetch(`http://127.0.0.1:${EXCHANGE_PORT}/api/v1/apikeys?account_index=1`)).ok;
  }
}, 180_000);
afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
  rmSync(OUT, { recursive: true, force: true });
});

const SEED = `0x${'5a'.repeat(65)}${'c3'.repeat(65)}`;
const PK = 'ab'.repeat(40);
const token = (ageSeconds: number) =>
  makeDeviceLinkToken(
    { l1Address: LINKED, accountIndex: 77, seed: SEED, pk: PK, code: CODE, salt: 'f'.repeat(64) },
    () => Math.floor(Date.now() / 1000) - ageSeconds,
  );

/**
 * Read-only stand-ins for the accounts part the local exchange does not serve yet: the linked
 * address owns account 77, whose QR slot holds the handed-over key.
 */
async function standInLinkedAccount(page: Page) {
  const answer = (json: unknown) => (route: import('playwright-core').Route) =>
    route.fulfill({ json, headers: { 'access-control-allow-origin': '*', 'access-control-allow-headers': '*' } });
  await page.route('**/api/v1/account?**', answer({ code: 200, total: 1, accounts: [{ code: 0, account_type: 0, index: 77, l1_address: LINKED, account_trading_mode: 1, metadata: {}, positions: [], assets: [], shares: [] }] }));
  await page.route('**/api/v1/apikeys?**', answer({ code: 200, api_keys: [{ account_index: 77, api_key_index: 1, nonce: 1, public_key: PK }] }));
}

async function typeCode(page: Page, code: string) {
  const boxes = page.getByTestId('device-link-code').locator('input');
  for (let i = 0; i < code.length; i++) await boxes.nth(i).fill(code[i]);
}

describe('device link', () => {
  test('an expired link shows the expiry text and changes nothing', async () => {
    const { page } = await openPage(browser);
    await page.goto(`${site.url}/trade/ETH/#d=${encodeURIComponent(await token(130))}`);
    await typeCode(page, CODE);
    await expect.poll(() => page.getByTestId('device-link-error').textContent(), { timeout: 15_000 }).toBe('Login link has expired. Please try again.');
    expect(await page.evaluate(() => localStorage.getItem('signature_v5'))).toBeNull();
  });

  test('a wrong code is refused; the right one shows the account, and confirming takes the session over', async () => {
    const { page } = await openPage(browser);
    await standInLinkedAccount(page);
    await page.goto(`${site.url}/trade/ETH/#d=${encodeURIComponent(await token(5))}`);
    await typeCode(page, 'Qx7kP2mN9Z');
    await expect.poll(() => page.getByTestId('device-link-error').textContent(), { timeout: 15_000 }).toBe('Invalid password or login link');
    // Correcting the last character verifies again.
    await page.getByTestId('device-link-code').locator('input').nth(9).fill('z');
    await page.getByTestId('device-link-account').waitFor({ timeout: 15_000 });
    expect(await page.getByTestId('device-link-account').textContent()).toContain('0x2B5A...D6cF');
    expect(await page.evaluate(() => localStorage.getItem('lastAccountIndex'))).toBeNull();

    await page.getByTestId('device-link-confirm').click();
    await expect.poll(() => page.getByTestId('l1-address').textContent()).toBe(LINKED);
    // The key check finds the handed-over key in the QR slot: the session exists, without a wallet.
    await page.getByTestId('account-Exists').waitFor({ timeout: 15_000 });
    expect(await page.getByTestId('account-index').textContent()).toBe('77');
    expect(await page.evaluate(() => localStorage.getItem('lastAccountIndex'))).toBe('77');
    const stored = await page.evaluate(() => localStorage.getItem('signature_v5'));
    expect(stored).not.toBeNull();
    expect(stored).not.toContain(SEED.slice(2, 40));
    // Five seconds later the dialog closes and the token leaves the address.
    await page.getByTestId('device-link-receiver').waitFor({ state: 'detached', timeout: 10_000 });
    expect(page.url()).toBe(`${site.url}/trade/ETH/`);
  });

  test('two pages hand a session over through the device link', async (ctx) => {
    if (!registersKeys) ctx.skip(true, 'the local exchange does not serve accounts and API keys yet, so no page can register the QR-slot key a link needs');
    const desktop = (await openPage(browser)).page;
    await desktop.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await desktop.goto(`${site.url}/trade/ETH`);
    await desktop.getByTestId('navbar-connect').click();
    await desktop.getByTestId('wallet-option-org.quorlin.devnet-wallet').click();
    await desktop.getByTestId('auth-main').click();
    await desktop.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
    await desktop.getByTestId('qr-login-button').click();
    await desktop.getByTestId('qr-generate').click();
    const hold = desktop.getByTestId('qr-hold');
    await hold.hover();
    await desktop.mouse.down();
    await desktop.waitForTimeout(2_200);
    await desktop.mouse.up();
    const code = (await desktop.getByTestId('qr-code-boxes').textContent())!;
    // On a localhost page the dialog offers to copy the link.
    await desktop.getByText('Copy to clipboard').click();
    const link = await desktop.evaluate(() => navigator.clipboard.readText());
    const phone = (await openPage(browser)).page;
    await phone.goto(link);
    await typeCode(phone, code);
    await phone.getByTestId('device-link-confirm').click();
    await phone.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
  });
});

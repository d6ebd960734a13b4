// The device link in headless Chromium: a receiving page types the code, sees whose account it
// is, and takes the session over; an expired link says so. Handing a session over between two
// pages runs against request stand-ins and against the local exchange.
import { rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';
import { buildWalletHarness } from '../pages/wallet/testing/buildHarness';
import { makeDeviceLinkToken } from '../pages/wallet/deviceLink/deviceLinkToken';
import { createRegistry, standInAccounts, type StandInRegistry } from '../pages/wallet/testing/standInExchange';

const OUT = `/tmp/quorlin-wallet-link-${process.pid}`;
const CODE = 'Qx7kP2mN9z';
const LINKED = '0x2B5AD5c4795c026514f8317c7a215E218DcCD6cF';
const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';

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

const SEED = `0x${'5a'.repeat(65)}${'c3'.repeat(65)}`;
const PK = 'ab'.repeat(40);
const token = (ageSeconds: number) =>
  makeDeviceLinkToken(
    { l1Address: LINKED, accountIndex: 77, seed: SEED, pk: PK, code: CODE, salt: 'f'.repeat(64) },
    () => Math.floor(Date.now() / 1000) - ageSeconds,
  );

async function standInLinkedAccount(page: Page) {
  const registry = createRegistry(LINKED, 77);
  registry.keys.set(1, PK);
  await standInAccounts(page, registry);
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
    await expect
      .poll(() => page.getByTestId('device-link-error').textContent(), { timeout: 15_000 })
      .toBe('Login link has expired. Please try again.');
    expect(await page.evaluate(() => localStorage.getItem('signature_v5'))).toBeNull();
  });

  test('a wrong code is refused; the right one shows the account, and confirming takes the session over', async () => {
    const { page } = await openPage(browser);
    await standInLinkedAccount(page);
    await page.goto(`${site.url}/trade/ETH/#d=${encodeURIComponent(await token(5))}`);
    await typeCode(page, 'Qx7kP2mN9Z');
    await expect
      .poll(() => page.getByTestId('device-link-error').textContent(), { timeout: 15_000 })
      .toBe('Invalid password or login link');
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

  test(
    'after re-authenticating without Remember me, the link hands over the new key, not the older stored one',
    { timeout: 120_000 },
    async () => {
      const signIn = async (page: Page) => {
        await page.goto(`${site.url}/trade/ETH`);
        await page.getByTestId('navbar-connect').click();
        await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click();
        await page.getByTestId('auth-main').click();
        await page.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
        await page.getByTestId('authenticate-modal').waitFor({ state: 'detached' });
      };
      const desktop = (await openPage(browser)).page;
      await desktop.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await signIn(desktop); // Remember me on: this key is stored
      const first = await desktop.evaluate(() => localStorage.getItem('signature_v5'));
      expect(first).not.toBeNull();
      // Another device takes slot 0 over, so the stored key no longer matches the exchange's.
      await signIn((await openPage(browser)).page);
      await desktop.reload();
      await desktop.getByTestId('account-KeysDontMatch').waitFor({ timeout: 15_000 });
      await desktop.getByTestId('blocker-authenticate').click();
      await desktop.getByTestId('remember-me').uncheck();
      await desktop.getByTestId('auth-main').click();
      await desktop.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
      await desktop.getByTestId('authenticate-modal').waitFor({ state: 'detached' });
      expect(await desktop.evaluate(() => localStorage.getItem('signature_v5'))).toBeNull();

      await desktop.getByTestId('qr-login-button').click();
      await desktop.getByTestId('qr-generate').click();
      const hold = desktop.getByTestId('qr-hold');
      await hold.waitFor({ timeout: 30_000 });
      await hold.hover();
      await desktop.mouse.down();
      await desktop.waitForTimeout(2_300);
      await desktop.mouse.up();
      const code = (await desktop.getByTestId('qr-code-boxes').textContent())!;
      await desktop.getByText('Copy to clipboard').click();
      const link = await desktop.evaluate(() => navigator.clipboard.readText());

      // The phone's key check compares the handed-over key with the exchange's QR slot.
      const phone = (await openPage(browser)).page;
      await phone.goto(link);
      await typeCode(phone, code);
      await phone.getByTestId('device-link-confirm').click();
      await phone.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
    },
  );

  test.for([
    ['stand-ins for the accounts part', true],
    ['the local exchange', false],
  ] as const)('two pages hand a session over through the device link (%s)', { timeout: 90_000 }, async ([, standIns]) => {
    const registry: StandInRegistry | null = standIns ? createRegistry(WALLET, 5) : null;
    const desktop = (await openPage(browser)).page;
    await desktop.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    if (registry) await standInAccounts(desktop, registry);
    await desktop.goto(`${site.url}/trade/ETH`);
    await desktop.getByTestId('navbar-connect').click();
    await desktop.getByTestId('wallet-option-org.quorlin.devnet-wallet').click();
    await desktop.getByTestId('auth-main').click();
    await desktop.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
    await desktop.getByTestId('authenticate-modal').waitFor({ state: 'detached' });

    await desktop.getByTestId('qr-login-button').click();
    await desktop.getByTestId('qr-generate').click();
    // The QR slot's key change is confirmed by lookup when no stream pushes it (15 s).
    const hold = desktop.getByTestId('qr-hold');
    await hold.waitFor({ timeout: 30_000 });
    if (registry) expect(registry.keys.get(1)).toBe(registry.keys.get(0));
    await hold.hover();
    await desktop.mouse.down();
    await desktop.waitForTimeout(2_300);
    await desktop.mouse.up();
    const code = (await desktop.getByTestId('qr-code-boxes').textContent())!;
    expect(code).toMatch(/^[0-9a-zA-Z]{10}$/);
    // A devnet build on a localhost page (not the desktop shell) offers to copy the link.
    await desktop.getByText('Copy to clipboard').click();
    const link = await desktop.evaluate(() => navigator.clipboard.readText());
    expect(link).toMatch(/^http:\/\/localhost:\d+\/trade\/[^/]+\/#d=/);

    const phone = (await openPage(browser)).page;
    if (registry) await standInAccounts(phone, registry);
    await phone.goto(link);
    await typeCode(phone, code);
    await phone.getByTestId('device-link-confirm').click();
    await phone.getByTestId('account-Exists').waitFor({ timeout: 30_000 });
    expect(await phone.getByTestId('l1-address').textContent()).toBe(WALLET);
  });
});

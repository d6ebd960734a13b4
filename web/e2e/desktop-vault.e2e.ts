// Remember me inside the desktop host, in headless Chromium with the host's page bridge stood in
// (its vault-key commands answer as the host does with and without a secret store), against the
// local exchange: with a store, the key the exchange registered is sealed under the key the host
// hands out and no key reaches the profile; without one, the dialog says the key lasts this
// session only and nothing is stored.
import { existsSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { E2E_DIST, serveDist, type StaticServer } from './harness/staticServer';

const SHOTS = resolve(__dirname, '../test-results');
// What the secret store holds for the app, the same on every load.
const STORE_KEY = Uint8Array.from({ length: 32 }, (_, i) => (i * 37 + 11) & 255);

let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;

/** The host's bridge before the page's scripts: `store` says whether a secret store answers. */
async function asDesktopHost(page: Page, store: boolean) {
  await page.addInitScript(
    ({ store, key }) => {
      const calls: string[] = [];
      const invoke = async (command: string) => {
        calls.push(command);
        if (command === 'plugin:vault|get_or_create_key') {
          if (!store) throw 'No secret store answered: Could not connect: No such file or directory';
          return btoa(String.fromCharCode(...key));
        }
        if (command === 'plugin:vault|delete_key' || command === 'plugin:updater|check') return null;
        throw `Command ${command} not allowed by ACL`;
      };
      Object.defineProperty(window, '__QUORLIN_HOST__', {
        value: Object.freeze({ invoke, channel: () => ({ __channel: 1 }), listen: () => () => {} }),
      });
      Object.defineProperty(window, '__hostCalls', { value: calls });
    },
    { store, key: Array.from(STORE_KEY) },
  );
}

const accountIndex = (page: Page) =>
  page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );

async function registeredKey(page: Page): Promise<string | undefined> {
  const r = await fetch(`${exchange.origin}/api/v1/apikeys?account_index=${await accountIndex(page)}&api_key_index=0`);
  const body = (await r.json()) as { api_keys?: { public_key?: string }[] };
  return body.api_keys?.[0]?.public_key;
}

const storedRecord = (page: Page) => page.evaluate(() => localStorage.getItem('signature_v5'));
const vaultDatabases = (page: Page) =>
  page.evaluate(async () => (await indexedDB.databases()).filter((d) => d.name === 'quorlin-vault').length);

async function openWithStoreKey(record: string): Promise<Record<string, { pk: string; seed: string }>> {
  const { iv, ct } = JSON.parse(record) as { iv: string; ct: string };
  const key = await crypto.subtle.importKey('raw', STORE_KEY, 'AES-GCM', false, ['decrypt']);
  const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: Buffer.from(iv, 'base64') }, key, Buffer.from(ct, 'base64'));
  return JSON.parse(new TextDecoder().decode(plain)) as Record<string, { pk: string; seed: string }>;
}

/** Connects the devnet wallet; the authenticate dialog opens for the account. */
async function connect(page: Page) {
  await page.goto(`${site.url}/trade/ETH`);
  await page.getByTestId('navbar-connect').click({ timeout: 15_000 });
  await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click({ timeout: 5_000 });
  await page.getByTestId('authenticate-modal').waitFor({ timeout: 20_000 });
}

async function authenticate(page: Page) {
  await page.getByTestId('auth-main').click();
  await page.getByTestId('authenticate-modal').waitFor({ state: 'detached', timeout: 30_000 });
}

/** After a reload: true when the order panel asks to authenticate again, false when it offers to place orders. */
async function asksAgainAfterReload(page: Page): Promise<boolean> {
  await page.reload();
  const settled = page.locator('[data-testid="blocker-authenticate"], #place-order-button, [data-testid="place-order-blocked"]').first();
  await settled.waitFor({ timeout: 30_000 });
  return (await settled.getAttribute('data-testid')) === 'blocker-authenticate';
}

beforeAll(async () => {
  // Missing builds fail the suite: nothing here is optional.
  if (!existsSync(join(E2E_DIST, 'index.html'))) throw new Error(`the e2e front end is not built in ${E2E_DIST}`);
  if (!exchangeAvailable()) throw new Error('the local exchange is not built');
  exchange = await startExchange(11);
  site = await serveDist();
  browser = await launchBrowser();
}, 120_000);

afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

describe('Remember me in the desktop host', () => {
  test('with a secret store the registered key is sealed under the host key and kept across a reload', async () => {
    const { page, console } = await openPage(browser);
    await asDesktopHost(page, true);
    await connect(page);
    expect(await page.getByTestId('remember-me').isChecked()).toBe(true);
    expect(await page.getByTestId('remember-me-session-only').count()).toBe(0);
    await authenticate(page);

    const record = await storedRecord(page);
    expect(record).toMatch(/"v":2/);
    const opened = await openWithStoreKey(record!);
    const pk = await registeredKey(page);
    expect(pk).toMatch(/^[0-9a-f]{80}$/);
    expect(opened[String(await accountIndex(page))].pk).toBe(pk);
    expect(await vaultDatabases(page)).toBe(0);

    expect(await asksAgainAfterReload(page)).toBe(false);
    expect(await page.evaluate(() => (window as unknown as { __hostCalls: string[] }).__hostCalls)).toContain(
      'plugin:vault|get_or_create_key',
    );
    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    await page.context().close();
  });

  test('without a secret store the dialog says so, and the key is kept for the session only', async () => {
    const { page } = await openPage(browser);
    await asDesktopHost(page, false);
    await connect(page);
    const note = page.getByTestId('remember-me-session-only');
    await note.waitFor({ timeout: 10_000 });
    expect(await note.textContent()).toBe(
      'No secure key store answered on this computer: Quorlin keeps your authentication key only until you close the app.',
    );
    mkdirSync(SHOTS, { recursive: true });
    await page.getByRole('dialog').screenshot({ path: join(SHOTS, 'authenticate-session-only.png') });

    const before = await registeredKey(page);
    await authenticate(page);
    await expect.poll(() => registeredKey(page), { timeout: 20_000 }).not.toBe(before);
    expect(await storedRecord(page)).toBeNull();
    expect(await vaultDatabases(page)).toBe(0);
    expect(await asksAgainAfterReload(page)).toBe(true);
    await page.context().close();
  });
});

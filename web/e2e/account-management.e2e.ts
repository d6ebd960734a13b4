// Account management against the local exchange, through the pages' own controls: an API key
// generated in a free slot signs for an outside program until it is revoked; a read-only token
// reads until it is revoked and never writes; the trading mode and an asset's margin mode are
// held by the exchange, and an asset's amount moves into margin from its form; a sub-account
// is created, named, switched to and traded from.
// What was (not) done is read from the exchange's own REST answers.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { serveSignerPage } from '../tx/runtime/pageHarness.mjs';
import { E2E_DIST } from './harness/staticServer';
import { openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
let signerSite: { url: string; close(): Promise<void> };
let signerPage: Page;
const consoleLines: string[] = [];
const SHOTS = resolve(__dirname, '../test-results');

type Store = { getState(): Record<string, unknown> };
const state = (key: string) =>
  app.page.evaluate((k) => (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState()[k], key);
const accountIndex = async () => Number(await state('accountIndex'));
const dialog = () => app.page.getByRole('dialog');

async function shot(name: string, target = app.page.locator('main')) {
  mkdirSync(SHOTS, { recursive: true });
  await target.screenshot({ path: resolve(SHOTS, name) });
}

async function rest<T>(path: string, init?: RequestInit): Promise<T> {
  const r = await fetch(`${app.exchange.origin}/api/v1/${path}`, init);
  return (await r.json()) as T;
}

/** Follows the navigation bar's tools menu, as a user does. */
async function openTool(key: string) {
  await app.page.getByTestId('navbar-tools-link').click();
  await app.page.getByTestId(`navbar-${key}-link`).click();
}

/** What the page put on the clipboard with its copy button. */
async function copied(testId: string): Promise<string> {
  await app.page.getByTestId(testId).click();
  return app.page.evaluate(() => navigator.clipboard.readText());
}

/** An outside program with the handed-out key: it signs a cancel-all and sends it itself. */
async function signWithKey(privateKey: string, account: number, slot: number) {
  const { nonce } = await rest<{ nonce: number }>(`nextNonce?account_index=${account}&api_key_index=${slot}`);
  const signed = await signerPage.evaluate(
    async ({ prv, account, slot, nonce }) => {
      const w = window as unknown as Record<string, (...a: unknown[]) => () => Promise<Record<string, unknown>>>;
      const client = await w._createClientFromPrivateKey(prv, 304, account, nonce, slot)();
      const tx = await w._signCancelAllOrders(account, 0, 0, nonce)();
      return { client, tx };
    },
    { prv: privateKey, account, slot, nonce },
  );
  const body = new URLSearchParams({ tx_type: '16', tx_info: String(signed.tx.txInfo) });
  return { pk: String(signed.client.pk), answer: await rest<{ code: number }>('sendTx', { method: 'POST', body }) };
}

beforeAll(async () => {
  app = await openTradePage({ seed: 23 });
  app.page.on('console', (m) => consoleLines.push(m.text()));
  await app.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  // The dist's own module: the one the page signs with.
  signerSite = await serveSignerPage(resolve(E2E_DIST, 'signer.wasm'));
  signerPage = await app.page.context().newPage();
  await signerPage.goto(signerSite.url + '/');
  await signerPage.evaluate(async () => {
    const w = window as unknown as Record<string, unknown>;
    const Runtime = w.QuorlinSignerRuntime as new () => { importObject: WebAssembly.Imports; run(i: WebAssembly.Instance): void };
    const runtime = new Runtime();
    const { instance } = await WebAssembly.instantiateStreaming(fetch('/signer.wasm'), runtime.importObject);
    runtime.run(instance);
  });
}, 120_000);

afterAll(async () => {
  await signerSite?.close();
  await app?.close();
});

describe('API keys', () => {
  test('a key generated in the first free slot signs until it is revoked', async () => {
    const account = await accountIndex();
    await openTool('apikeys');
    const table = app.page.getByTestId('api-keys-table');
    await table.getByText('0 (Desktop)').waitFor({ timeout: 20_000 });
    // A fresh account is offered the account types once; the user closes that offer.
    const offer = app.page.getByTestId('tier-card-premium');
    if (
      await offer.waitFor({ timeout: 3_000 }).then(
        () => true,
        () => false,
      )
    ) {
      await app.page.keyboard.press('Escape');
      await offer.waitFor({ state: 'detached' });
    }
    await shot('account-api-keys-page.png');

    await app.page.getByTestId('generate-api-key-button').click();
    const index = app.page.getByTestId('api-key-index-input');
    await expect.poll(() => index.inputValue(), { timeout: 10_000 }).toBe('4');
    // The field caps a slot at 254 and a device slot keeps Generate off.
    await index.fill('300');
    expect(await index.inputValue()).toBe('254');
    await index.fill('2');
    expect(await app.page.getByTestId('generate-api-key-submit').isDisabled()).toBe(true);
    await index.fill('4');
    await app.page.getByTestId('generate-api-key-submit').click();
    await app.page.getByTestId('api-key-result').waitFor({ timeout: 60_000 });
    await shot('account-api-key-generated.png', dialog());

    const publicKey = await copied('api-key-public');
    const privateKey = await copied('api-key-private');
    expect(privateKey).toMatch(/^[0-9a-f]{80}$/);
    const { api_keys } = await rest<{ api_keys: { api_key_index: number; public_key: string }[] }>(`apikeys?account_index=${account}`);
    expect(api_keys.find((k) => k.api_key_index === 4)?.public_key).toBe(publicKey);
    // Shown once, never printed.
    expect(consoleLines.filter((l) => l.includes(privateKey.slice(0, 20)))).toEqual([]);

    await app.page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
    await table.getByTestId('api-key-row-4').waitFor({ timeout: 20_000 });

    const before = await signWithKey(privateKey, account, 4);
    expect(before.pk).toBe(publicKey);
    expect(before.answer.code).toBe(200);

    await app.page.getByTestId('revoke-api-key-4').click();
    await app.page.getByTestId('revoke-api-key-confirm').click();
    await dialog().getByText('API key has been successfully revoked.').waitFor({ timeout: 30_000 });
    await dialog().getByRole('button', { name: 'Close' }).first().click();
    await table.getByTestId('api-key-row-4').waitFor({ state: 'detached', timeout: 20_000 });
    const after = await signWithKey(privateKey, account, 4);
    expect(after.answer.code).toBe(21109);
    // The page still signs with its own key.
    expect(app.page.url()).toMatch(/\/apikeys$/);
  }, 180_000);

  // Making a user key must leave the page's own signing alone: orders placed from the order panel
  // while the key registers, and after, are accepted and signed at this device's slot (0), also
  // when the exchange's key read fails once as the run ends.
  test.each([
    ['the run ends as usual', false],
    ["the exchange's key read fails once as the run ends", true],
  ])(
    'a user key registered while orders are placed from the order panel: %s',
    async (_name, failAtEnd) => {
      const account = await accountIndex();
      const queueKeyAnswer = (status: number, body: unknown, times = 1) =>
        fetch(`${app.exchange.control}/faults/rest?path=/api/v1/apikeys&status=${status}&times=${times}`, {
          method: 'POST',
          body: JSON.stringify(body),
        });
      // The exchange is slow to list the new key: this many of the run's polls (2 s apart) find none.
      const slowPolls = 12;
      const orders = async () => (await app.accountTxs()).filter((t) => t.type === 14);
      const before = (await orders()).length;

      await app.page.evaluate(() => {
        history.pushState({}, '', '/trade/ETH');
        dispatchEvent(new PopStateEvent('popstate'));
      });
      await app.page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
      await openTool('apikeys');
      await app.page.getByTestId('api-keys-table').getByText('0 (Desktop)').waitFor({ timeout: 20_000 });
      await app.page.getByTestId('generate-api-key-button').click();
      const index = app.page.getByTestId('api-key-index-input');
      await expect.poll(() => index.inputValue(), { timeout: 10_000 }).toMatch(/^\d+$/);
      const slot = Number(await index.inputValue());
      let polls = 0;
      const countPoll = (r: { url(): string }) => {
        const url = new URL(r.url());
        if (url.pathname.endsWith('/api/v1/apikeys') && url.searchParams.get('api_key_index') === String(slot)) polls++;
      };
      app.page.on('response', countPoll);
      await queueKeyAnswer(200, { code: 200, api_keys: [] }, slowPolls);
      await app.page.getByTestId('generate-api-key-submit').click();
      await app.page.getByTestId('api-key-progress').waitFor();
      // Back to the trade page while the key registers.
      await app.page.goBack();
      await app.page.getByTestId('order-panel').waitFor();
      const keyChange = async () =>
        (await app.accountTxs()).find((t) => t.type === 8 && (JSON.parse(t.info) as { ApiKeyIndex: number }).ApiKeyIndex === slot);
      await expect.poll(keyChange, { timeout: 20_000 }).toBeTruthy();
      if (failAtEnd) {
        const pk = Buffer.from((JSON.parse((await keyChange())!.info) as { PubKey: string }).PubKey, 'base64').toString('hex');
        await queueKeyAnswer(200, {
          code: 200,
          api_keys: [{ account_index: account, api_key_index: slot, nonce: 1, public_key: pk, transaction_time: 0 }],
        });
        await queueKeyAnswer(500, { code: 29500, message: 'internal server error' });
      }
      await app.placeMarket('buy', '0.0100');
      await app.placeMarket('sell', '0.0100');
      expect(polls).toBeLessThan(slowPolls);
      // The next poll finds the key; the run's last steps follow it at once.
      await expect.poll(() => polls, { timeout: 60_000 }).toBeGreaterThan(slowPolls);
      await app.page.waitForTimeout(1_000);
      app.page.off('response', countPoll);
      await app.placeMarket('buy', '0.0100');
      await app.placeMarket('sell', '0.0100');

      // Every order reached the exchange, executed, signed at this device's slot.
      await expect.poll(async () => (await orders()).length - before, { timeout: 30_000 }).toBe(4);
      await expect
        .poll(async () => (await orders()).slice(0, 4).map((t) => [t.status, t.api_key_index]), { timeout: 20_000 })
        .toEqual(Array(4).fill([2, 0]));
      const { api_keys } = await rest<{ api_keys: { api_key_index: number }[] }>(`apikeys?account_index=${account}&api_key_index=${slot}`);
      expect(api_keys).toHaveLength(1);
      await app.control('/faults/reset');
      await openTool('apikeys');
      await app.page.getByTestId('api-keys-table').getByText('0 (Desktop)').waitFor({ timeout: 20_000 });
    },
    180_000,
  );
});

describe('read-only tokens', () => {
  test('a token reads the account until revoked and never carries a write', async () => {
    const account = await accountIndex();
    await app.page.getByTestId('read-only-token-button').click();
    await app.page.getByTestId('read-only-tokens-table').waitFor({ timeout: 20_000 });
    await app.page.getByTestId('generate-read-only-token-button').click();
    await app.page.getByTestId('read-only-token-name').fill('   ');
    await app.page.getByTestId('read-only-token-days').fill('5000');
    expect(await app.page.getByTestId('read-only-token-days').inputValue()).toBe('3650');
    expect(await app.page.getByTestId('read-only-token-submit').isDisabled()).toBe(true);
    await app.page.getByTestId('read-only-token-name').fill(' reporting bot ');
    await shot('account-read-only-token-form.png', dialog());
    await app.page.getByTestId('read-only-token-submit').click();
    await app.page.getByTestId('read-only-token-result').waitFor({ timeout: 20_000 });
    const token = await copied('read-only-token-copy');
    expect(token).toMatch(/^ro:/);
    await app.page.getByRole('button', { name: 'Close' }).first().click();

    const row = app.page.getByTestId('read-only-tokens-table').getByText('reporting bot');
    await row.waitFor({ timeout: 20_000 });
    await shot('account-read-only-tokens.png');
    const read = () => fetch(`${app.exchange.origin}/api/v1/accountLimits?account_index=${account}`, { headers: { Authorization: token } });
    expect((await read()).status).toBe(200);
    const listed = await rest<{ api_tokens: { name: string; expiry: number; sub_account_access: boolean }[] }>(
      `tokens?account_index=${account}`,
      {
        headers: { Authorization: token },
      },
    );
    expect(listed.api_tokens[0]).toMatchObject({ name: 'reporting bot', sub_account_access: false });
    const days = (listed.api_tokens[0].expiry - Date.now() / 1000) / 86_400;
    expect(days).toBeGreaterThan(3649.9);
    expect(days).toBeLessThanOrEqual(3650);
    const write = await rest<{ code: number }>('sendTx', {
      method: 'POST',
      headers: { Authorization: token },
      body: new URLSearchParams({ tx_type: '16', tx_info: '{}' }),
    });
    expect(write.code).toBe(20013);

    const [{ token_id }] = (
      await rest<{ api_tokens: { token_id: number }[] }>(`tokens?account_index=${account}`, { headers: { Authorization: token } })
    ).api_tokens;
    await app.page.getByTestId(`revoke-read-only-token-${token_id}`).click();
    await app.page.getByTestId('revoke-read-only-token-confirm').click();
    await dialog().getByText('Token revoked').waitFor({ timeout: 20_000 });
    await app.page.getByRole('button', { name: 'Close' }).first().click();
    await row.waitFor({ state: 'detached', timeout: 20_000 });
    const refused = await read();
    expect(refused.status).toBe(400);
    expect(((await refused.json()) as { code: number }).code).toBe(20013);
  }, 120_000);
});

describe('trading mode', () => {
  const mode = async () =>
    (
      await rest<{ accounts: { account_trading_mode: number; assets: { asset_id: number; margin_mode: string }[] }[] }>(
        `account?by=index&value=${await accountIndex()}`,
      )
    ).accounts[0];

  test('unified and classic mode and an asset margin mode are held by the exchange', async () => {
    // The token images live on the asset host, which the local set-up lacks: stand in a disc.
    const tokenImages = (url: URL) => url.pathname.startsWith('/fe/token/');
    await app.page.route(tokenImages, (r) =>
      r.fulfill({
        contentType: 'image/svg+xml',
        body: '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="8" cy="8" r="8" fill="#5b8def"/></svg>',
      }),
    );
    await app.page.evaluate(() => {
      history.pushState({}, '', '/trade/ETH');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    const button = app.page.getByTestId('account-trading-mode-button');
    await button.waitFor({ timeout: 20_000 });
    // A new account is switched to unified when its first key is registered.
    expect((await mode()).account_trading_mode).toBe(1);
    expect(await button.innerText()).toBe('Unified');
    await button.click();
    await app.page.getByTestId('asset-margin-mode-list').waitFor();

    await app.page.getByTestId('asset-margin-toggle-ETH').click();
    await expect.poll(async () => (await mode()).assets.find((a) => a.asset_id === 1)?.margin_mode, { timeout: 20_000 }).toBe('enabled');
    await expect.poll(() => app.page.getByTestId('asset-margin-toggle-ETH').innerText(), { timeout: 20_000 }).toBe('Disable');
    // A margined asset keeps the account unified.
    await expect.poll(() => app.page.getByTestId('use-classic-trading-account').isDisabled()).toBe(true);
    // Each margin asset carries its token's logo, drawn.
    for (const symbol of ['USDC', 'ETH']) {
      const logo = app.page.getByTestId(`asset-margin-logo-${symbol}`);
      expect(await logo.getAttribute('src')).toMatch(new RegExp(`/fe/token/${symbol.toLowerCase()}\\.svg$`));
      await expect.poll(() => logo.evaluate((img) => (img as HTMLImageElement).naturalWidth)).toBeGreaterThan(0);
    }
    await app.page.unroute(tokenImages);
    await shot('account-trading-mode-unified.png', dialog());

    await app.page.getByTestId('asset-margin-toggle-ETH').click();
    await expect
      .poll(async () => (await mode()).assets.find((a) => a.asset_id === 1)?.margin_mode ?? 'disabled', { timeout: 20_000 })
      .toBe('disabled');
    await expect.poll(() => app.page.getByTestId('use-classic-trading-account').isDisabled(), { timeout: 20_000 }).toBe(false);
    await app.page.getByTestId('use-classic-trading-account').click();
    await expect.poll(async () => (await mode()).account_trading_mode, { timeout: 20_000 }).toBe(0);
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });
    expect(await button.innerText()).toBe('Simple');

    await button.click();
    await app.page.getByTestId('trading-mode-comparison').waitFor();
    await shot('account-trading-mode-classic.png', dialog());
    await app.page.getByTestId('use-unified-trading-account').click();
    await expect.poll(async () => (await mode()).account_trading_mode, { timeout: 20_000 }).toBe(1);
    await app.page.getByTestId('asset-margin-mode-list').waitFor({ timeout: 10_000 });
    await app.page.keyboard.press('Escape');
  }, 120_000);

  test('an amount of ETH moved into margin from the form leaves the spot holding for the margin', async () => {
    type Asset = { asset_id: number; balance: string; margin_balance: string };
    const eth = async () =>
      (await rest<{ accounts: { assets: Asset[] }[] }>(`account?by=index&value=${await accountIndex()}`)).accounts[0].assets.find(
        (a) => a.asset_id === 1,
      );
    await app.control(`/account/asset?account_index=${await accountIndex()}&asset_id=1&amount=2`);
    await app.page.getByTestId('account-trading-mode-button').click();
    await app.page.getByTestId('asset-margin-toggle-ETH').click();
    await app.page.getByTestId('asset-margin-edit-ETH').click({ timeout: 20_000 });
    const form = app.page.getByTestId('asset-margin-mode-form');
    const amount = form.getByTestId('asset-margin-amount');
    expect(await amount.inputValue()).toBe('0.00000000');
    await expect.poll(() => form.getByTestId('asset-margin-confirm').isDisabled()).toBe(true);
    // The whole holding fits under the user cap of 50.
    await form.getByTestId('asset-margin-max').click();
    expect(await amount.inputValue()).toBe('2.00000000');
    await amount.fill('1.5');
    await expect.poll(() => form.getByTestId('asset-margin-confirm').isDisabled()).toBe(false);
    await shot('asset-margin-mode-form.png', form);
    await form.getByTestId('asset-margin-confirm').click();
    await expect.poll(async () => Number((await eth())?.margin_balance), { timeout: 20_000 }).toBe(1.5);
    expect(Number((await eth())?.balance)).toBe(0.5);
    await form.waitFor({ state: 'detached', timeout: 10_000 });

    // Back down to half an ETH: the other way.
    await app.page.getByTestId('asset-margin-edit-ETH').click();
    await form.getByTestId('asset-margin-amount').fill('0.5');
    await form.getByTestId('asset-margin-confirm').click();
    await expect.poll(async () => Number((await eth())?.margin_balance), { timeout: 20_000 }).toBe(0.5);
    expect(Number((await eth())?.balance)).toBe(1.5);
    await form.waitFor({ state: 'detached', timeout: 10_000 });
    await app.page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });
  }, 120_000);
});

describe('sub-accounts', () => {
  test('a sub-account is created, named, switched to from the wallet menu and traded from', async () => {
    const main = await accountIndex();
    const address = String(await state('l1Address'));
    await openTool('sub-accounts');
    await app.page.getByTestId('sub-accounts-section').getByText('No Sub-Accounts').waitFor({ timeout: 20_000 });
    await app.page.getByTestId('sub-account-menu-create').click();
    const name = app.page.getByTestId('sub-account-name-input');
    await name.fill(' ab ');
    await dialog().getByText('Sub-Account name must be at least 3 letters long.').waitFor();
    expect(await app.page.getByTestId('create-sub-account-submit').isDisabled()).toBe(true);
    await name.fill('Hedge desk');
    await app.page.getByTestId('create-sub-account-submit').click();
    await dialog().waitFor({ state: 'detached', timeout: 30_000 });

    type Meta = { account_metadatas: { account_index: number; name: string }[] };
    const subs = async () =>
      (await rest<Meta>(`accountMetadata?by=l1_address&value=${address}`)).account_metadatas.filter((m) => m.account_index !== main);
    await expect.poll(async () => (await subs()).map((m) => m.name), { timeout: 20_000 }).toEqual(['Hedge desk']);
    const sub = (await subs())[0].account_index;
    await app.page.getByTestId(`sub-account-name-${sub}`).getByText('Hedge desk').waitFor({ timeout: 20_000 });

    await app.page.getByTestId(`rename-sub-account-${sub}`).click();
    await name.fill('Scalper');
    await app.page.getByTestId('rename-sub-account-confirm').click();
    await expect.poll(async () => (await subs())[0].name, { timeout: 20_000 }).toBe('Scalper');
    await app.page.getByTestId(`sub-account-name-${sub}`).getByText('Scalper').waitFor({ timeout: 20_000 });
    await shot('account-sub-accounts-page.png');

    // Funded with spot ETH, it is offered as a switch target in the wallet menu.
    await app.control(`/account/asset?account_index=${sub}&asset_id=1&amount=1`);
    await app.page.getByTestId('wallet-dropdown').click();
    await app.page.getByRole('button', { name: 'Sub-Accounts' }).click();
    const menu = app.page.getByTestId('wallet-sub-accounts');
    await menu.waitFor();
    await menu.getByTestId(`sub-account-switch-${sub}`).waitFor({ timeout: 30_000 });
    await shot('account-sub-account-menu.png', menu);
    await menu.getByTestId(`sub-account-switch-${sub}`).click();
    await expect.poll(accountIndex, { timeout: 20_000 }).toBe(sub);
    await app.page.keyboard.press('Escape');

    await app.page.evaluate(() => {
      history.pushState({}, '', '/trade/ETH_USDC');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    // The sub-account has no key on this device yet: the order panel asks to authenticate it.
    const auth = app.page.getByTestId('authenticate-modal');
    if (!(await auth.isVisible()))
      await app.page.getByTestId('order-panel').getByRole('button', { name: 'Authenticate' }).click({ timeout: 30_000 });
    await app.page.getByTestId('auth-main').click({ timeout: 20_000 });
    await auth.waitFor({ state: 'detached', timeout: 30_000 });
    await app.page.getByTestId('sell-button').waitFor({ timeout: 30_000 });
    await app.placeMarket('sell', '0.1000');
    type Holding = { accounts: { assets: { asset_id: number; balance: string }[] }[] };
    const eth = async () =>
      Number((await rest<Holding>(`account?by=index&value=${sub}`)).accounts[0].assets.find((a) => a.asset_id === 1)?.balance ?? 0);
    await expect.poll(eth, { timeout: 30_000 }).toBeCloseTo(0.9, 6);
  }, 240_000);
});

// Randomized time-weighted strategies in the browser against the local exchange, through the order
// form's own controls: validation notices, a launch whose slices fill on the exchange and show in the
// strategies tab, an abort when the feed stalls (with no burst of slices when it returns), a dropped
// connection between slices, and one leader tab per browser with hand-over.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { fillStrategyForm } from './harness/strategyForm';
import { dismissAccountTypeOffer, openTradePage, pressPlaceOrder, type ExchangeOrder, type TradePage } from './harness/tradePage';

let app: TradePage;
let origin = '';
const SHOTS = resolve(__dirname, '../test-results');
const ANOTHER_TAB = 'Strategies are running in another tab. Close it to launch one here.';
const DISCONNECTED = 'Aborted\nMarket data feed disconnected';

const panel = (page: Page) => page.getByTestId('user-tables-panel');
const table = (page: Page) => panel(page).getByTestId('strategies-table');
const cell = (page: Page, row: number, column: string) => table(page).getByTestId(`row-${row}-cell-${column}`);

/** The strategy's slices as the exchange holds them: immediate-or-cancel market orders, finished. */
let slices = async (): Promise<ExchangeOrder[]> => (await app.inactiveOrders(0)).filter((o) => o.type === 'market');

/** The same read with a token taken from another page's stream, for when the first page is gone. */
function slicesWith(token: () => string, accountIndex: number) {
  return async (): Promise<ExchangeOrder[]> => {
    const r = await fetch(`${app.exchange.origin}/api/v1/accountInactiveOrders?account_index=${accountIndex}&market_id=0&limit=100`, {
      headers: { Authorization: token() },
    });
    if (!r.ok) throw new Error(`accountInactiveOrders: ${r.status}`);
    return ((await r.json()) as { orders: ExchangeOrder[] }).orders.filter((o) => o.type === 'market');
  };
}

async function until<T>(read: () => Promise<T>, ok: (v: T) => boolean, timeout = 30_000): Promise<T> {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await read();
    if (ok(v)) return v;
    if (Date.now() > end) throw new Error(`condition not met in ${timeout} ms; last value ${JSON.stringify(v)}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function openStrategiesTab(page: Page) {
  await panel(page).getByTestId('tab-strategies').click();
}

async function openSignedIn(page: Page) {
  await page.goto(`${origin}/trade/ETH?strategies=true`);
  await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
  await dismissAccountTypeOffer(page);
}

beforeAll(async () => {
  app = await openTradePage({ seed: 23 });
  origin = new URL(app.page.url()).origin;
  // A faster market clock: books, trades and statistics move every 20 ms.
  await app.control('/market/tick?ms=20');
  const accountIndex = await app.page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );
  await app.control(`/account/tier?account_index=${accountIndex}&tier=premium`);
  await openSignedIn(app.page);
}, 120_000);

afterAll(async () => {
  await app?.close();
});

test('the form refuses what cannot run, then launches; slices fill on the exchange and in the table; a stalled feed aborts the strategy with no burst when it returns; a connection dropped between slices is picked up again', async () => {
  const { page } = app;
  await fillStrategyForm(page, { minutes: '2', frequency: '4', size: '0.5000' });
  const button = page.locator('[data-testid="place-order-blocked"], #place-order-button').first();
  await expect.poll(() => page.getByTestId('strategy-form-error').innerText()).toBe('Frequency must be between 5 and 3600 seconds');
  expect(await button.innerText()).toBe('Invalid frequency');
  await page.getByTestId('slice-frequency').fill('5000');
  expect(await page.getByTestId('slice-frequency').inputValue()).toBe('3600');
  await expect.poll(() => page.getByTestId('strategy-form-error').innerText()).toBe('Frequency is longer than runtime');
  await page.getByTestId('slice-frequency').fill('5');
  await expect.poll(() => page.getByTestId('strategy-form-error').count()).toBe(0);

  mkdirSync(SHOTS, { recursive: true });
  await page.getByTestId('order-panel').screenshot({ path: resolve(SHOTS, 'strategy-form.png') });

  const before = (await slices()).length;
  await pressPlaceOrder(page);
  await openStrategiesTab(page);
  await cell(page, 0, 'status').waitFor({ timeout: 10_000 });
  expect(await cell(page, 0, 'status').innerText()).toBe('Running');
  expect(await panel(page).getByTestId('tab-strategies').innerText()).toBe('Strategies (1)');

  // Slices arrive on the exchange as filled market orders, and the table counts them and their fill.
  const filled = await until(slices, (l) => l.length >= before + 2);
  expect(filled.slice(0, 2).every((o) => Number(o.filled_base_amount) > 0)).toBe(true);
  await expect
    .poll(async () => Number((await cell(page, 0, 'orders').innerText()).split('/')[0]), { timeout: 10_000 })
    .toBeGreaterThanOrEqual(2);
  expect((await cell(page, 0, 'orders').innerText()).split('/')[1]).toBe('25');
  await expect.poll(async () => Number(await cell(page, 0, 'filled').innerText()), { timeout: 10_000 }).toBeGreaterThan(0);
  expect(await cell(page, 0, 'average').innerText()).not.toBe('—');
  await panel(page).screenshot({ path: resolve(SHOTS, 'strategies-table.png') });

  // The feed stalls (updates stop, the socket stays): the first slice due once prices are stale
  // ends the strategy with the reason, and the slices planned inside the stall never go out.
  await app.control('/faults/updates?drop=true');
  await expect.poll(() => cell(page, 0, 'status').innerText(), { timeout: 40_000 }).toBe(DISCONNECTED);
  const atAbort = (await slices()).length;
  await app.control('/faults/updates?drop=false');
  await new Promise((r) => setTimeout(r, 10_000));
  expect((await slices()).length).toBe(atAbort);
  // What the table counts is what the exchange holds.
  expect(Number((await cell(page, 0, 'orders').innerText()).split('/')[0])).toBe(atAbort - before);
  expect(await panel(page).getByTestId('tab-strategies').innerText()).toBe('Strategies');
  await panel(page).screenshot({ path: resolve(SHOTS, 'strategies-table-aborted.png') });

  // A connection dropped between two slices (10 s apart, ±40 %) is picked up again before the next one is due.
  await fillStrategyForm(page, { minutes: '3', frequency: '10', size: '0.5000' });
  const second = (await slices()).length;
  await pressPlaceOrder(page);
  await expect.poll(() => cell(page, 0, 'status').innerText(), { timeout: 10_000 }).toBe('Running');
  const first = await until(slices, (l) => l.length > second, 15_000);
  await app.control('/faults/streams/close');
  await until(slices, (l) => l.length >= first.length + 2, 40_000);
  expect(await cell(page, 0, 'status').innerText()).toBe('Running');
}, 180_000);

test('one tab leads: a second tab sees the records but cannot launch, and takes over when the leader closes', async () => {
  const second = await app.page.context().newPage();
  let token = '';
  await second.routeWebSocket(/\/stream/, (ws) => {
    const server = ws.connectToServer();
    ws.onMessage((m) => {
      if (typeof m === 'string' && m.includes('"auth"')) token = (JSON.parse(m) as { auth?: string }).auth || token;
      server.send(m);
    });
  });
  const accountIndex = await app.page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );
  await openSignedIn(second);
  slices = slicesWith(() => token, accountIndex);
  await openStrategiesTab(second);
  await cell(second, 0, 'status').waitFor({ timeout: 10_000 });
  expect(await cell(second, 0, 'status').innerText()).toBe('Running');
  // Records written by the leader reach the follower.
  const count = async () => Number((await cell(second, 0, 'orders').innerText()).split('/')[0]);
  const seen = await count();
  await expect.poll(count, { timeout: 20_000 }).toBeGreaterThan(seen);

  await fillStrategyForm(second, { minutes: '1', frequency: '5', size: '0.1000' });
  await pressPlaceOrder(second);
  await expect.poll(() => second.getByTestId('strategy-launch-error').innerText(), { timeout: 10_000 }).toBe(ANOTHER_TAB);

  // Closing the leader ends its strategy with it; the second tab leads now and says so.
  await app.page.close();
  await expect.poll(() => cell(second, 0, 'status').innerText(), { timeout: 15_000 }).toBe('Aborted\nBrowser was closed');
  const stopped = (await slices()).length;
  await new Promise((r) => setTimeout(r, 8_000));
  expect((await slices()).length).toBe(stopped);

  await pressPlaceOrder(second);
  await expect.poll(() => second.getByTestId('strategy-launch-error').count(), { timeout: 10_000 }).toBe(0);
  await expect.poll(() => cell(second, 0, 'status').innerText(), { timeout: 10_000 }).toBe('Running');
  await until(slices, (l) => l.length > stopped, 20_000);

  // Reloading a tab that runs a strategy asks first; after the reload the strategy is ended, not left running.
  const dialogs: string[] = [];
  second.on('dialog', (d) => {
    dialogs.push(d.type());
    void d.accept();
  });
  await second.reload();
  await second.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
  expect(dialogs).toEqual(['beforeunload']);
  await openStrategiesTab(second);
  await expect.poll(() => cell(second, 0, 'status').innerText(), { timeout: 10_000 }).toBe('Aborted\nBrowser was closed');

  // Abort and remove from the rows.
  await fillStrategyForm(second, { minutes: '1', frequency: '5', size: '0.1000' });
  await pressPlaceOrder(second);
  await expect.poll(() => cell(second, 0, 'status').innerText(), { timeout: 10_000 }).toBe('Running');
  await cell(second, 0, 'actions').getByRole('button', { name: 'Abort' }).click();
  await expect.poll(() => cell(second, 0, 'status').innerText()).toBe('Aborted\nStopped by user');
  const rows = () => table(second).locator('[data-testid^="row-"][data-testid$="-cell-actions"]').count();
  const before = await rows();
  await cell(second, 1, 'actions').getByRole('button', { name: 'Remove' }).click();
  await expect.poll(rows).toBe(before - 1);
}, 180_000);

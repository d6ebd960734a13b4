// Position actions against a local exchange of the suite's own, through the real signer module in
// headless Chromium: modify a resting order, take-profit/stop-loss on an open position and the
// stop-loss firing, close half, reverse, leverage and margin mode, and taking a quoted request.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { mkdtempSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'esbuild';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { findSignerWasm, localExchangeBuilt, serveOrderPage, startOwnExchange } from '../bench/orderPage.mjs';

const WEB = resolve(import.meta.dirname, '..');
const WASM = findSignerWasm();
const READY = !!WASM && localExchangeBuilt();
if (!READY) console.warn('signer.wasm or the local exchange is not built: skipping the position browser tests');

async function buildPositionPage(exchange: { origin: string; stream: string }) {
  const dir = mkdtempSync(join(tmpdir(), 'position-page-'));
  copyFileSync(WASM!, join(dir, 'signer.wasm'));
  await build({
    entryPoints: [join(WEB, 'pages/position/testing/positionPage.entry.tsx')],
    outfile: join(dir, 'page.js'),
    bundle: true,
    format: 'esm',
    target: 'es2022',
    platform: 'browser',
    jsx: 'automatic',
    logLevel: 'silent',
    define: {
      'import.meta.env': JSON.stringify({ BASE_URL: '/', VITE_EXCHANGE_ORIGIN: exchange.origin, VITE_STREAM_URL: exchange.stream }),
      'process.env.NODE_ENV': '"production"',
      __POSITION_STREAM__: JSON.stringify(exchange.stream),
    },
  });
  writeFileSync(join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><div id="root"></div><script type="module" src="/page.js"></script>');
  return dir;
}

type Rec = Record<string, unknown>;
interface PositionPage {
  sync(): Promise<{ positions: Rec[]; orders: Rec[] }>;
  restingBuy(price: string, size: string): Promise<unknown>;
  modify(orderId: string, price: string, size: string): Promise<unknown>;
  marketOrder(isShort: boolean, size: string, reduceOnly: boolean): Promise<unknown>;
  addTpSl(tp: string, sl: string, amount?: string): Promise<{ ok: boolean }[]>;
  setLeverage(x: number): Promise<unknown>;
  setMarginMode(mode: number): Promise<unknown>;
  flatten(): Promise<{ positions: Rec[]; orders: Rec[] }>;
  inactiveOrders(): Promise<Rec[]>;
  rfqRequest(size: string): Promise<string>;
  rfqState(): { rfqId: string | null; status: string | null; canExecute: boolean; counts: Rec | null };
  rfqExecute(): Promise<string>;
  rfqRecord(rfqId: string): Promise<Rec>;
}
declare const positionPage: PositionPage;

let browser: Browser;
let page: Page;
let site: { url: string; close(): void };
let exchange: Awaited<ReturnType<typeof startOwnExchange>>;

/** A command on the exchange's control port. */
async function control(path: string) {
  const r = await fetch(`${exchange.control}${path}`, { method: 'POST' });
  if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
}

const mid = async () => {
  const { book } = (await page.evaluate(() => positionPage.sync())) as unknown as { book: { asks: { price: number }[]; bids: { price: number }[] } };
  return (book.asks[0].price + book.bids[0].price) / 2;
};

const marketPosition = async () => {
  const { positions } = await page.evaluate(() => positionPage.sync());
  return positions.find((x) => Number(x.market_id) === 0);
};

const position = async () => {
  const { positions } = await page.evaluate(() => positionPage.sync());
  const p = positions.find((x) => Number(x.market_id) === 0 && Number(x.position) !== 0);
  return p ? Number(p.position) * Number(p.sign) : 0;
};

describe.skipIf(!READY)('position actions on the local exchange', () => {
  beforeAll(async () => {
    exchange = await startOwnExchange(21);
    site = await serveOrderPage(await buildPositionPage(exchange));
    browser = await launchBrowser();
    page = (await openPage(browser)).page;
    await page.goto(site.url);
    await page.waitForFunction(() => (window as unknown as { positionPageReady?: boolean }).positionPageReady === true, null, { timeout: 60_000 });
    await page.evaluate(() => positionPage.sync());
  }, 90_000);
  afterAll(async () => {
    await browser?.close();
    site?.close();
    await exchange?.stop();
  });

  test('modify a resting order: new price and size reach the exchange', async () => {
    const { orders: before } = await page.evaluate(() => positionPage.sync());
    await page.evaluate(() => positionPage.restingBuy('1000.00', '0.0100'));
    const { orders } = await page.evaluate(() => positionPage.sync());
    const created = orders.find((o) => !before.some((b) => b.order_id === o.order_id))!;
    expect(created).toBeTruthy();
    await page.evaluate((id) => positionPage.modify(id, '1001.50', '0.0200'), String(created.order_id));
    const { orders: after } = await page.evaluate(() => positionPage.sync());
    const modified = after.find((o) => o.order_id === created.order_id)!;
    expect([Number(modified.price), Number(modified.initial_base_amount)]).toEqual([1001.5, 0.02]);
  }, 60_000);

  test('close half of a long, then reverse what is left', async () => {
    await page.evaluate(() => positionPage.marketOrder(false, '0.0200', false));
    const open = await position();
    expect(open).toBeGreaterThan(0);
    await page.evaluate((half) => positionPage.marketOrder(true, half, true), (open / 2).toFixed(4));
    expect(await position()).toBeCloseTo(open / 2, 4);
    await page.evaluate((twice) => positionPage.marketOrder(true, twice, false), open.toFixed(4));
    expect(await position()).toBeCloseTo(-open / 2, 4);
  }, 60_000);

  test('take-profit and stop-loss on the open position go as one grouped pair', async () => {
    const { book } = (await page.evaluate(() => positionPage.sync())) as unknown as { book: { bids: { price: number }[] } };
    const short = await position();
    expect(short).toBeLessThan(0);
    const mid = book.bids[0].price;
    const outcomes = await page.evaluate(([tp, sl]) => positionPage.addTpSl(tp, sl), [(mid * 0.9).toFixed(2), (mid * 1.1).toFixed(2)]);
    expect(outcomes.every((o) => o.ok)).toBe(true);
    const { orders } = await page.evaluate(() => positionPage.sync());
    expect(orders.map((o) => o.type).sort()).toEqual(expect.arrayContaining(['stop-loss', 'take-profit']));
  }, 60_000);

  test('the stop-loss fires when the mark crosses it; its take-profit sibling is cancelled', async () => {
    // Sized as the partial-position form sends it (see the entire-position case below).
    await page.evaluate(() => positionPage.flatten());
    await page.evaluate(() => positionPage.marketOrder(false, '0.0200', false));
    expect(await position()).toBeCloseTo(0.02, 4);
    const price = await mid();
    const outcomes = await page.evaluate(([tp, sl]) => positionPage.addTpSl(tp, sl, '0.0200'), [(price * 1.05).toFixed(2), (price * 0.95).toFixed(2)]);
    expect(outcomes.every((o) => o.ok)).toBe(true);
    const { orders } = await page.evaluate(() => positionPage.sync());
    const sl = orders.find((o) => o.type === 'stop-loss')!;
    const tp = orders.find((o) => o.type === 'take-profit')!;
    expect([sl?.trigger_status, tp?.trigger_status]).toEqual(['mark-price', 'mark-price']);
    try {
      await control(`/market/mark?market_id=0&price=${(price * 0.9).toFixed(2)}`);
      await expect.poll(position, { timeout: 15_000 }).toBe(0);
      const { orders: live } = await page.evaluate(() => positionPage.sync());
      expect(live.map((o) => o.order_id)).not.toEqual(expect.arrayContaining([sl.order_id]));
      expect(live.map((o) => o.order_id)).not.toEqual(expect.arrayContaining([tp.order_id]));
      const done = await page.evaluate(() => positionPage.inactiveOrders());
      const status = (id: unknown) => done.find((o) => o.order_id === id)?.status;
      expect(status(sl.order_id)).toBe('filled');
      expect(String(status(tp.order_id))).toMatch(/^canceled/);
    } finally {
      await control('/market/mark?market_id=0');
    }
  }, 60_000);

  // A pair set for the entire position carries size 0: the exchange sizes it by the position when it fires.
  test('an entire-position stop-loss closes the whole position when it fires', async () => {
    await page.evaluate(() => positionPage.flatten());
    await page.evaluate(() => positionPage.marketOrder(false, '0.0200', false));
    const price = await mid();
    await page.evaluate(([tp, sl]) => positionPage.addTpSl(tp, sl), [(price * 1.05).toFixed(2), (price * 0.95).toFixed(2)]);
    const { orders } = await page.evaluate(() => positionPage.sync());
    const sl = orders.find((o) => o.type === 'stop-loss')!;
    try {
      await control(`/market/mark?market_id=0&price=${(price * 0.9).toFixed(2)}`);
      await expect.poll(position, { timeout: 15_000 }).toBe(0);
      const done = await page.evaluate(() => positionPage.inactiveOrders());
      expect(done.find((o) => o.order_id === sl.order_id)?.status).toBe('filled');
    } finally {
      await control('/market/mark?market_id=0');
    }
  }, 60_000);

  test('leverage 3x sends fraction 3333; with nothing open the margin-mode change is confirmed', async () => {
    await page.evaluate(() => positionPage.setLeverage(3));
    const { positions } = await page.evaluate(() => positionPage.sync());
    // The account record gives the fraction in percent.
    expect(Number(positions.find((p) => Number(p.market_id) === 0)?.initial_margin_fraction)).toBe(33.33);
    const flat = await page.evaluate(() => positionPage.flatten());
    expect(flat.orders).toHaveLength(0);
    const confirmed = (await page.evaluate(() => positionPage.setMarginMode(1))) as { hash?: string };
    expect(confirmed.hash).toBeTruthy();
  }, 60_000);

  test('a new position opens in the chosen margin mode and leverage', async () => {
    const flat = await page.evaluate(() => positionPage.flatten());
    expect(flat.orders).toHaveLength(0);
    // Mode first: the leverage change must carry the isolated mode chosen while flat.
    await page.evaluate(() => positionPage.setMarginMode(1));
    await page.evaluate(() => positionPage.setLeverage(4));
    await page.evaluate(() => positionPage.marketOrder(false, '0.0200', false));
    const p = (await marketPosition())!;
    expect(Number(p.position)).toBeCloseTo(0.02, 4);
    expect(Number(p.margin_mode)).toBe(1);
    // Percent on the account record: 4x is a fraction of 2500.
    expect(Number(p.initial_margin_fraction)).toBe(25);
    const notional = Number(p.position) * Number(p.avg_entry_price);
    expect(Number(p.allocated_margin) / (notional * 0.25)).toBeCloseTo(1, 2);
  }, 60_000);

  test('accept a quote-request response: the order goes through and the request ends "order_created"', async () => {
    await page.evaluate(() => positionPage.flatten());
    const rfqId = await page.evaluate(() => positionPage.rfqRequest('0.0100'));
    expect(await page.evaluate(() => positionPage.rfqState())).toMatchObject({ rfqId, status: 'loading' });
    await control(`/rfq/respond?rfq_id=${rfqId}&statuses=acknowledged,liquidity_provided`);
    await expect
      .poll(() => page.evaluate(() => positionPage.rfqState()), { timeout: 10_000 })
      .toMatchObject({ rfqId, status: 'loading', canExecute: true, counts: { acknowledged: 2, approved: 1, declined: 0, status: 'opened' } });
    const orderId = await page.evaluate(() => positionPage.rfqExecute());
    expect(await position()).toBeCloseTo(0.01, 4);
    const done = await page.evaluate(() => positionPage.inactiveOrders());
    expect(done.find((o) => o.order_id === orderId)).toMatchObject({ status: 'filled', type: 'limit', time_in_force: 'immediate-or-cancel', side: 'buy' });
    await expect.poll(async () => (await page.evaluate((id) => positionPage.rfqRecord(id), rfqId)).status, { timeout: 10_000 }).toBe('order_created');
    expect(await page.evaluate(() => positionPage.rfqState())).toMatchObject({ rfqId: null, status: null });
  }, 60_000);
});

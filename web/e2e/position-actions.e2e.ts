// Position actions against a local exchange of the suite's own, through the real signer module in
// headless Chromium: modify a resting order, take-profit/stop-loss on an open position, close half,
// reverse, leverage and margin mode.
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
  addTpSl(tp: string, sl: string): Promise<{ ok: boolean }[]>;
  setLeverage(x: number): Promise<unknown>;
  setMarginMode(mode: number): Promise<unknown>;
  flatten(): Promise<{ positions: Rec[]; orders: Rec[] }>;
}
declare const positionPage: PositionPage;

let browser: Browser;
let page: Page;
let site: { url: string; close(): void };
let exchange: Awaited<ReturnType<typeof startOwnExchange>>;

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

  test.skip('the stop-loss fires when the mark crosses it (needs a control-port command that sets the mark price)', () => {});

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

  test.skip('a new position opens in the chosen margin mode (needs the local exchange to keep leverage and margin mode per market while no position is open)', () => {});

  test.skip('accept a quote-request response (needs rfqCreate/rfqGet/rfqList/rfqUpdate and scripted responses on the local exchange)', () => {});
});

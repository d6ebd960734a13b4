// Position actions that have no screen here yet, against a local exchange of the suite's own
// through the real signer module in headless Chromium: leverage and margin mode, and taking a
// quoted request. Modify, take-profit/stop-loss, close and reverse are driven through their
// own forms in modify-forms.e2e.ts and close-position.e2e.ts.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { mkdtempSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'esbuild';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { requireBuilt } from './harness/requireBuilt';
import { findSignerWasm, serveOrderPage, startOwnExchange } from '../bench/orderPage.mjs';

const WEB = resolve(import.meta.dirname, '..');

async function buildPositionPage(exchange: { origin: string; stream: string }) {
  const dir = mkdtempSync(join(tmpdir(), 'position-page-'));
  copyFileSync(findSignerWasm()!, join(dir, 'signer.wasm'));
  await build({
    entryPoints: [join(WEB, 'pages/order-entry/position/testing/positionPage.entry.tsx')],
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
  writeFileSync(
    join(dir, 'index.html'),
    '<!doctype html><meta charset="utf-8"><div id="root"></div><script type="module" src="/page.js"></script>',
  );
  return dir;
}

type Rec = Record<string, unknown>;
interface PositionPage {
  sync(): Promise<{ positions: Rec[]; orders: Rec[] }>;
  marketOrder(isShort: boolean, size: string, reduceOnly: boolean): Promise<unknown>;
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

const marketPosition = async () => {
  const { positions } = await page.evaluate(() => positionPage.sync());
  return positions.find((x) => Number(x.market_id) === 0);
};

const position = async () => {
  const { positions } = await page.evaluate(() => positionPage.sync());
  const p = positions.find((x) => Number(x.market_id) === 0 && Number(x.position) !== 0);
  return p ? Number(p.position) * Number(p.sign) : 0;
};

describe('position actions on the local exchange', () => {
  beforeAll(async () => {
    requireBuilt({ wasm: true, exchange: true });
    exchange = await startOwnExchange(21);
    site = await serveOrderPage(await buildPositionPage(exchange));
    browser = await launchBrowser();
    page = (await openPage(browser)).page;
    await page.goto(site.url);
    await page.waitForFunction(() => (window as unknown as { positionPageReady?: boolean }).positionPageReady === true, null, {
      timeout: 60_000,
    });
    await page.evaluate(() => positionPage.sync());
  }, 90_000);
  afterAll(async () => {
    await browser?.close();
    site?.close();
    await exchange?.stop();
  });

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
      .toMatchObject({
        rfqId,
        status: 'loading',
        canExecute: true,
        counts: { acknowledged: 2, approved: 1, declined: 0, status: 'opened' },
      });
    const orderId = await page.evaluate(() => positionPage.rfqExecute());
    expect(await position()).toBeCloseTo(0.01, 4);
    const done = await page.evaluate(() => positionPage.inactiveOrders());
    expect(done.find((o) => o.order_id === orderId)).toMatchObject({
      status: 'filled',
      type: 'limit',
      time_in_force: 'immediate-or-cancel',
      side: 'buy',
    });
    await expect
      .poll(async () => (await page.evaluate((id) => positionPage.rfqRecord(id), rfqId)).status, { timeout: 10_000 })
      .toBe('order_created');
    expect(await page.evaluate(() => positionPage.rfqState())).toMatchObject({ rfqId: null, status: null });
  }, 60_000);
});

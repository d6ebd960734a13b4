// From the place button through the real signer module in headless Chromium: what a limit
// order, a grouped order and a scale order carry when they reach the exchange (a stand-in that
// confirms every post); then, against a local exchange of the suite's own, a click burst that
// sends one order and an order the exchange refuses.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { requireBuilt } from './harness/requireBuilt';
import { buildOrderPage, findSignerWasm, serveOrderPage, startOwnExchange } from '../bench/orderPage.mjs';

const WASM = findSignerWasm();

type Sent = { types: number[]; infos: Record<string, number>[] };
interface OrderPage {
  sent: Sent[];
  setForm(over: object, prefs: object): void;
  setTakeProfitInput(input: string, value: string): void;
  setStopLossInput(input: string, value: string): void;
  failures: string[];
  failureKeys: string[];
  loadBook(): Promise<{ mid: number; bestBid: number; bestAsk: number }>;
  exchangeActiveOrders(): Promise<Record<string, unknown>[]>;
  exchangePositions(): Promise<Record<string, unknown>[]>;
  place(): Promise<unknown>;
  clickInOneTick(times: number): Promise<void>;
}
declare const orderPage: OrderPage;

const DAYS_28 = 2_419_200_000;
let browser: Browser;
let site: { url: string; close(): void };
let page: Page;

describe('order signing in the browser', () => {
  beforeAll(async () => {
    requireBuilt({ wasm: true });
    site = await serveOrderPage(await buildOrderPage(WASM));
    browser = await launchBrowser();
    page = (await openPage(browser)).page;
    await page.goto(site.url);
    await page.waitForFunction(() => !!document.getElementById('place-order-button'), null, { timeout: 20_000 });
  }, 120_000);
  afterAll(async () => {
    await browser?.close();
    site?.close();
  });

  const placeWith = (over: object, prefs: object, children?: { tp?: string; sl?: string }) =>
    page.evaluate(
      async ({ over, prefs, children }) => {
        orderPage.setForm(over, { skipConfirmOrder: true, ...prefs });
        if (children?.tp) orderPage.setTakeProfitInput('triggerPrice', children.tp);
        if (children?.sl) orderPage.setStopLossInput('triggerPrice', children.sl);
        const before = orderPage.sent.length;
        const started = Date.now();
        await orderPage.place();
        return { sent: orderPage.sent.slice(before), started, ended: Date.now() };
      },
      { over, prefs, children },
    );

  test("a limit buy is signed with the form's fields", async () => {
    const { sent, started, ended } = await placeWith({ limitPrice: '1990', sizeInputValue: '0.5' }, { orderType: 'limit' });
    expect(sent).toHaveLength(1);
    expect(sent[0].types).toEqual([14]);
    const info = sent[0].infos[0];
    expect(info).toMatchObject({
      AccountIndex: 5,
      MarketIndex: 0,
      BaseAmount: 5000,
      Price: 199000,
      IsAsk: 0,
      Type: 0,
      TimeInForce: 1,
      ReduceOnly: 0,
      TriggerPrice: 0,
    });
    expect(info.OrderExpiry).toBeGreaterThanOrEqual(started + DAYS_28);
    expect(info.OrderExpiry).toBeLessThanOrEqual(ended + DAYS_28);
  });

  test('a market buy with take-profit and stop-loss goes out as one grouped transaction with equal child expiries', async () => {
    const { sent } = await placeWith({ sizeInputValue: '0.5' }, { orderType: 'market' }, { tp: '2100', sl: '1900' });
    expect(sent).toHaveLength(1);
    expect(sent[0].types).toEqual([28]);
    const text = JSON.stringify(sent[0].infos[0]);
    const expiries = [...text.matchAll(/"OrderExpiry":(\d+)/g)].map((m) => Number(m[1]));
    expect(expiries).toHaveLength(3);
    expect(expiries[1]).toBe(expiries[2]);
    expect(expiries[1]).toBeGreaterThan(0);
  });

  test('a scale order of five rungs is one batch on consecutive nonces that adds up to the size', async () => {
    const { sent } = await placeWith(
      { sizeInputValue: '0.5', scale: { startPrice: '1990', endPrice: '1950', orderCount: '5', skew: '2' } },
      { orderType: 'scale' },
    );
    expect(sent).toHaveLength(1);
    expect(sent[0].types).toEqual([14, 14, 14, 14, 14]);
    const rungs = sent[0].infos;
    expect(rungs.map((r) => r.Price)).toEqual([199000, 198000, 197000, 196000, 195000]);
    expect(rungs.reduce((s, r) => s + r.BaseAmount, 0)).toBe(5000);
    expect(rungs.map((r) => r.Nonce - rungs[0].Nonce)).toEqual([0, 1, 2, 3, 4]);
  });
});

describe('order placement against the local exchange', () => {
  let exchange: Awaited<ReturnType<typeof startOwnExchange>> | undefined;
  let site: { url: string; close(): void } | undefined;
  let browser: Browser | undefined;
  let page: Page;
  beforeAll(async () => {
    requireBuilt({ wasm: true, exchange: true });
    exchange = await startOwnExchange(13);
    site = await serveOrderPage(await buildOrderPage(WASM, exchange));
    browser = await launchBrowser();
    const opened = await openPage(browser);
    page = opened.page;
    await page.goto(site.url);
    await page
      .waitForFunction(() => !!document.getElementById('place-order-button'), null, { timeout: 30_000 })
      .catch((error) => {
        throw new Error(`${(error as Error).message}; page said: ${opened.console.join(' | ')}`);
      });
  }, 120_000);
  afterAll(async () => {
    await browser?.close();
    site?.close();
    await exchange?.stop();
  });

  test('a limit order rests among the open orders', async () => {
    const result = await page.evaluate(async () => {
      orderPage.setForm({ sizeInputValue: '0.1' }, { orderType: 'limit', skipConfirmOrder: true });
      // One tick over the best bid: it rests at the top of the book without crossing.
      const { bestBid, bestAsk } = await orderPage.loadBook();
      const price = Math.min(bestBid + 0.01, bestAsk - 0.01).toFixed(2);
      orderPage.setForm({ sizeInputValue: '0.1', limitPrice: price }, { orderType: 'limit', skipConfirmOrder: true });
      await orderPage.loadBook();
      await orderPage.place();
      return { price, failures: orderPage.failures, open: await orderPage.exchangeActiveOrders() };
    });
    expect(result.failures).toEqual([]);
    // The API client hands decimals over as numbers.
    const mine = result.open.find((o) => o.price === Number(result.price));
    expect(mine).toMatchObject({ status: 'open', side: 'buy', type: 'limit', remaining_base_amount: 0.1 });
    // The local exchange's public book lists its seeded orders only, so the book is not checked here.
  });

  test('a market order fills into a position', async () => {
    // The resting buy of the test above may fill as the market moves: the market order adds 0.05
    // to whatever the position holds.
    const held = (positions: Record<string, unknown>[]) => {
      const eth = positions.find((p) => Number(p.market_id) === 0);
      return eth ? Number(eth.position) * (Number(eth.sign) < 0 ? -1 : 1) : 0;
    };
    const before = held(await page.evaluate(() => orderPage.exchangePositions()));
    const result = await page.evaluate(async () => {
      orderPage.setForm({ sizeInputValue: '0.05' }, { orderType: 'market', skipConfirmOrder: true });
      await orderPage.loadBook();
      await orderPage.place();
      return { failures: orderPage.failures, positions: await orderPage.exchangePositions() };
    });
    expect(result.failures).toEqual([]);
    const after = held(result.positions);
    // Unless the resting buy filled in between too (0.1 more).
    expect(
      [0.05, 0.15].some((step) => Math.abs(after - before - step) < 1e-6),
      `${before} → ${after}`,
    ).toBe(true);
  });

  // The button is disabled while a placement is pending; a second click in the same tick must not
  // slip past that. The next click after it settles goes out on the next nonce.
  test('two clicks in the same tick send one order; the next click takes the next nonce', async () => {
    const result = await page.evaluate(async () => {
      orderPage.setForm({ limitPrice: '1990', sizeInputValue: '0.5' }, { orderType: 'limit', skipConfirmOrder: true });
      const before = { sent: orderPage.sent.length, failures: orderPage.failures.length };
      await orderPage.clickInOneTick(2);
      const burst = orderPage.sent.length - before.sent;
      await orderPage.clickInOneTick(1);
      return { burst, sent: orderPage.sent.slice(before.sent), failures: orderPage.failures.slice(before.failures) };
    });
    expect(result.failures).toEqual([]);
    expect([result.burst, result.sent.length]).toEqual([1, 2]);
    const nonces = result.sent.map((s) => s.infos[0].Nonce);
    expect(nonces[1]).toBe(nonces[0] + 1);
  });

  test('a refusal forced through the control port ends in the mapped message', async () => {
    const forced = await fetch(`${exchange!.control}/faults/rest?path=/api/v1/sendTx&status=400&times=1`, {
      method: 'POST',
      body: JSON.stringify({ code: 21706, message: 'invalid order base or quote amount' }),
    });
    expect(forced.status, await forced.clone().text()).toBe(200);
    const { failures, keys, errorToasts } = await page.evaluate(async () => {
      const before = orderPage.failures.length;
      await orderPage.place();
      await new Promise((r) => setTimeout(r, 200));
      return {
        failures: orderPage.failures.slice(before),
        keys: orderPage.failureKeys.slice(before),
        errorToasts: document.querySelectorAll('[data-level="error"]').length,
      };
    });
    expect(failures).toEqual(['CodedError: invalid order base or quote amount']);
    expect(keys).toEqual(['api_errors.invalid_order_base_or_quote_amount']);
    expect(errorToasts).toBeGreaterThan(0);
  });
});

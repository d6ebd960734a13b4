// From the place button through the real signer module in headless Chromium: what a limit
// order, a grouped order and a scale order carry when they reach the exchange. The exchange
// is a stand-in that confirms every post.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { buildOrderPage, findSignerWasm, serveOrderPage } from '../bench/orderPage.mjs';

const WASM = findSignerWasm();
if (!WASM) console.warn('signer.wasm is not built: skipping the order signing browser tests');

type Sent = { types: number[]; infos: Record<string, number>[] };
interface OrderPage {
  sent: Sent[];
  setForm(over: object, prefs: object): void;
  setTakeProfitInput(input: string, value: string): void;
  setStopLossInput(input: string, value: string): void;
  place(): Promise<unknown>;
}
declare const orderPage: OrderPage;

const DAYS_28 = 2_419_200_000;
let browser: Browser;
let site: { url: string; close(): void };
let page: Page;

describe.skipIf(!WASM)('order signing in the browser', () => {
  beforeAll(async () => {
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

  test('a limit buy is signed with the form\'s fields', async () => {
    const { sent, started, ended } = await placeWith({ limitPrice: '1990', sizeInputValue: '0.5' }, { orderType: 'limit' });
    expect(sent).toHaveLength(1);
    expect(sent[0].types).toEqual([14]);
    const info = sent[0].infos[0];
    expect(info).toMatchObject({ AccountIndex: 5, MarketIndex: 0, BaseAmount: 5000, Price: 199000, IsAsk: 0, Type: 0, TimeInForce: 1, ReduceOnly: 0, TriggerPrice: 0 });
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

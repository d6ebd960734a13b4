import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './harness/browser';
import { EXCHANGE_PORT, startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
// @ts-expect-error plain ES module shared with the benchmark
import { buildTradeHarness, HARNESS_DIR } from '../bench/tradeHarness.mjs';
import { serveDist } from './harness/staticServer';

let browser: Browser;
let site: { url: string; close(): Promise<void> };
let exchange: TestExchange;

describe('trade page against the local exchange', () => {
  beforeAll(async () => {
    requireBuilt({ exchange: true });
    exchange = await startExchange(1);
    const dir = `${HARNESS_DIR}-${EXCHANGE_PORT}`;
    await buildTradeHarness(dir);
    site = await serveDist(dir);
    browser = await launchBrowser();
  }, 120_000);
  afterAll(async () => {
    await browser?.close();
    await site?.close();
    await exchange?.stop();
  });

  const texts = (page: Page, testId: string) => page.getByTestId(testId).allInnerTexts();
  async function changes(page: Page, read: () => Promise<string[]>, timeout = 15_000) {
    const before = (await read()).join('|');
    await expect.poll(async () => (await read()).join('|'), { timeout, interval: 250 }).not.toBe(before);
  }
  const itemWidth = (page: Page, testId: string) =>
    page.getByTestId(testId).evaluate((el) => {
      const item = el.closest('.react-grid-item') as HTMLElement;
      const grid = item.parentElement as HTMLElement;
      return item.getBoundingClientRect().width / grid.getBoundingClientRect().width;
    });

  test('book and trades follow the stream; market switch, grouping, breakpoint and a kept layout', async () => {
    const context = await browser.newContext({ viewport: { width: 1600, height: 900 } });
    const page = await context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (e) => errors.push(e.message));

    await page.goto(`${site.url}/trade/ETH`);
    await expect.poll(() => page.getByTestId('trade-page').getAttribute('data-market'), { timeout: 20_000 }).toBe('ETH');
    await page.getByTestId('ob-ask-row').first().waitFor({ timeout: 20_000 });
    await page.getByTestId('ob-bid-row').first().waitFor();
    await changes(page, () => texts(page, 'ob-ask-row'));

    await page.getByTestId('tab-trades').click();
    await page.getByTestId('trade-row').first().waitFor({ timeout: 20_000 });
    await changes(page, () => texts(page, 'trade-row'), 30_000);
    await page.getByTestId('tab-order_book').click();

    // switch market from the selector with the keyboard
    await page.getByTestId('market-selector-trigger').click();
    await page.getByTestId('market-search').fill('btc');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForURL(/\/trade\/BTC$/);
    await expect.poll(() => page.getByTestId('trade-page').getAttribute('data-market')).toBe('BTC');
    await expect.poll(() => page.getByTestId('market-selector').count()).toBe(0);
    await page.getByTestId('ob-ask-row').first().waitFor({ timeout: 20_000 });

    // group the book: a coarser step shows fewer decimals and prices on that step
    await page.getByTestId('ob-group-by').click();
    await page.getByTestId('ob-group-by-100').click();
    await expect
      .poll(async () => {
        const prices = await page.getByTestId('ob-price').allInnerTexts();
        return prices.length > 0 && prices.every((p) => !p.includes('.') || p.split('.')[1].length < 2);
      }, { timeout: 10_000 })
      .toBe(true);

    // at 1600 px the grid uses the desktop breakpoint; at 1200 px the small one, where the book is wider
    const wide = await itemWidth(page, 'order-book');
    expect(wide).toBeCloseTo(5 / 28, 1);
    await page.setViewportSize({ width: 1200, height: 900 });
    await expect.poll(() => itemWidth(page, 'order-book')).toBeCloseTo(8 / 28, 1);

    // drag handles exist only in edit mode
    expect(await page.locator('[data-rgl-drag]').count()).toBe(0);
    await page.evaluate(() => {
      const app = (window as unknown as { __quorlinStream: { app: { getState(): { setPreference(k: string, v: unknown): void } } } }).__quorlinStream.app;
      app.getState().setPreference('customizableEditMode', true);
    });
    await expect.poll(() => page.locator('[data-rgl-drag]').count()).toBe(7);
    await page.evaluate(() => {
      const app = (window as unknown as { __quorlinStream: { app: { getState(): { setPreference(k: string, v: unknown): void } } } }).__quorlinStream.app;
      app.getState().setPreference('customizableEditMode', false);
    });
    await expect.poll(() => page.locator('[data-rgl-drag]').count()).toBe(0);

    // change the arrangement, reload, and find it kept with its stored lists
    await page.getByTestId('layout-selector-trigger').click();
    await page.getByTestId('layout-selector-trigger-stacked').click();
    await page.getByTestId('trades-container').waitFor();
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('layoutPreferences') ?? '{}'));
    expect(stored.orderBookTradesLayout).toBe('stacked');
    expect(stored.desktopTradeViewLayoutsV2.smallStacked.find((i: { i: string }) => i.i === 'OrderBook')).toMatchObject({ w: 8, minW: 8 });
    await page.reload();
    await page.getByTestId('trades-container').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('trade-grid').getAttribute('data-arrangement')).toBe('stacked');
    expect(await page.getByTestId('trade-page').getAttribute('data-market')).toBe('BTC');
    expect(await page.evaluate(() => localStorage.getItem('preferences'))).toContain('"orderBookGroupBy"');

    // below 846 px the page switches to the mobile layout
    await page.setViewportSize({ width: 800, height: 900 });
    await page.getByTestId('mobile-trade-layout').waitFor();
    expect(await page.getByTestId('trade-grid').count()).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  test('/trade without a market opens the default and keeps the query', async () => {
    const context = await browser.newContext({ viewport: { width: 1600, height: 900 } });
    const page = await context.newPage();
    await page.goto(`${site.url}/trade?x=1`);
    await page.waitForURL(/\/trade\/QRN\?x=1$/, { timeout: 20_000 });
    await expect.poll(() => page.getByTestId('trade-page').getAttribute('data-market')).toBe('QRN');
    await context.close();
  });
});

import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist } from './harness/staticServer';

let browser: Browser;
let site: { url: string; close(): Promise<void> };
let exchange: TestExchange;

// Headless Chromium never hides a page; the page is told it is hidden the way a browser
// tells it: document.hidden, visibilityState and a visibilitychange event.
function hideable() {
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  (window as unknown as { setHidden(v: boolean): void }).setHidden = (value: boolean) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

describe('trade page while the window is hidden', () => {
  beforeAll(async () => {
    requireBuilt({ exchange: true, dist: true });
    exchange = await startExchange(4);
    site = await serveDist();
    browser = await launchBrowser();
  }, 120_000);
  afterAll(async () => {
    await browser?.close();
    await site?.close();
    await exchange?.stop();
  });

  const askRows = (page: Page) =>
    page
      .getByTestId('ob-ask-row')
      .allInnerTexts()
      .then((rows) => rows.join('|'));
  const setHidden = (page: Page, hidden: boolean) =>
    page.evaluate((h) => (window as unknown as { setHidden(v: boolean): void }).setHidden(h), hidden);

  test('the book stands still while hidden and catches up as soon as the page shows', async () => {
    const context = await browser.newContext({ viewport: { width: 1600, height: 900 } });
    const page = await context.newPage();
    await page.addInitScript(hideable);
    await page.goto(`${site.url}/trade/ETH`);
    await page.getByTestId('ob-ask-row').first().waitFor({ timeout: 20_000 });
    const live = await askRows(page);
    await expect.poll(() => askRows(page), { timeout: 15_000, interval: 250 }).not.toBe(live);

    await setHidden(page, true);
    await page.waitForTimeout(1_000); // a flush that was due as the page hid
    const held = await askRows(page);
    await page.waitForTimeout(3_000); // six flush periods of a moving book
    expect(await askRows(page)).toBe(held);

    await setHidden(page, false);
    await expect.poll(() => askRows(page), { timeout: 1_000, interval: 50 }).not.toBe(held);
    await context.close();
  }, 60_000);
});

import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './harness/browser';
import { EXCHANGE_PORT, startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
// @ts-expect-error plain ES module shared with the benchmark
import { buildTradeHarness, HARNESS_DIR } from '../bench/tradeHarness.mjs';
import { serveDist } from './harness/staticServer';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';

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
      .poll(
        async () => {
          const prices = await page.getByTestId('ob-price').allInnerTexts();
          return prices.length > 0 && prices.every((p) => !p.includes('.') || p.split('.')[1].length < 2);
        },
        { timeout: 10_000 },
      )
      .toBe(true);

    // at 1600 px the grid uses the desktop breakpoint; at 1200 px the small one, where the book is wider
    const wide = await itemWidth(page, 'order-book');
    expect(wide).toBeCloseTo(5 / 28, 1);
    await page.setViewportSize({ width: 1200, height: 900 });
    await expect.poll(() => itemWidth(page, 'order-book')).toBeCloseTo(8 / 28, 1);

    // drag handles exist only in edit mode
    expect(await page.locator('[data-rgl-drag]').count()).toBe(0);
    await page.evaluate(() => {
      const app = (window as unknown as { __quorlinStream: { app: { getState(): { setPreference(k: string, v: unknown): void } } } })
        .__quorlinStream.app;
      app.getState().setPreference('customizableEditMode', true);
    });
    await expect.poll(() => page.locator('[data-rgl-drag]').count()).toBe(7);
    // every panel's resize corner on screen is what a pointer there reaches, over the panel's own content
    const coveredCorners = await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('.react-grid-item')]
        .filter((item) => {
          const r = item.getBoundingClientRect();
          if (r.bottom > innerHeight || r.right > innerWidth) return false;
          return !document.elementFromPoint(r.right - 4, r.bottom - 4)?.closest('.react-resizable-handle');
        })
        .map((item) => item.querySelector('[data-testid]')?.getAttribute('data-testid') ?? item.className),
    );
    expect(coveredCorners).toEqual([]);
    // and dragging the book's corner widens the book
    const corner = await page.getByTestId('order-book').evaluate((el) => {
      const r = (el.closest('.react-grid-item') as HTMLElement).getBoundingClientRect();
      return { x: r.right - 4, y: r.bottom - 4 };
    });
    const before = await itemWidth(page, 'order-book');
    await page.mouse.move(corner.x, corner.y);
    await page.mouse.down();
    await page.mouse.move(corner.x + 60, corner.y, { steps: 6 });
    await page.mouse.move(corner.x + 120, corner.y, { steps: 6 });
    await page.mouse.up();
    await expect.poll(() => itemWidth(page, 'order-book')).toBeGreaterThan(before + 0.02);
    await page.evaluate(() => {
      const app = (window as unknown as { __quorlinStream: { app: { getState(): { setPreference(k: string, v: unknown): void } } } })
        .__quorlinStream.app;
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

// The local exchange lists no market that trades in sessions or requires isolated margin; its
// market list is rewritten on the way to the page to give SOL and LINK those settings. Everything
// else, the margin-mode change included, is the exchange's own.
const SOL = 2;
const LINK = 8;
const SESSIONS = 'UTC;' + Array(7).fill('0130-0630&1330-2030').join(',') + ';';
const SHOTS = resolve(__dirname, '../test-results');

describe('special markets, signed in', () => {
  let app: TradePage;
  beforeAll(async () => {
    app = await openTradePage({ seed: 61 });
    await app.page.route('**/api/v1/orderBookDetails**', async (route) => {
      const response = await route.fetch();
      const body = (await response.json()) as Record<string, unknown>;
      for (const list of Object.values(body)) {
        if (!Array.isArray(list)) continue;
        for (const m of list as { market_id: number; market_config: Record<string, unknown> }[]) {
          if (m.market_id === SOL) Object.assign(m.market_config, { market_margin_mode: 1, liquidation_mode: 1 });
          if (m.market_id === LINK) m.market_config.trading_hours = SESSIONS;
        }
      }
      await route.fulfill({ response, json: body });
    });
  }, 180_000);
  afterAll(() => app?.close());

  const accountRecord = async () => {
    const index = await app.page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
          .accountIndex,
    );
    const r = await fetch(`${app.exchange.origin}/api/v1/account?by=index&value=${index}`);
    return ((await r.json()) as { accounts: { positions: { market_id: number; margin_mode: number }[] }[] }).accounts[0];
  };

  test("an isolated-only market's announcement enables trading by switching it to isolated margin", async () => {
    const { page } = app;
    await page.goto(`${new URL(page.url()).origin}/trade/SOL`);
    await dismissAccountTypeOffer(page);
    const dialog = page.getByTestId('market-announcement');
    await dialog.waitFor({ timeout: 30_000 });
    // this build sets no documentation address, so the tagged word stays plain text
    expect(await dialog.innerText()).toContain('full liquidations trigger auto-deleverage (ADL). More details in docs.');
    const enable = dialog.getByRole('button', { name: 'Enable Trading' });
    await enable.waitFor();
    await app.shot('trade-announcement-enable-trading.png');
    expect((await accountRecord()).positions.find((p) => Number(p.market_id) === SOL)?.margin_mode ?? 0).toBe(0);

    await enable.click();
    await dialog.waitFor({ state: 'detached', timeout: 30_000 });
    await expect
      .poll(async () => (await accountRecord()).positions.find((p) => Number(p.market_id) === SOL)?.margin_mode, { timeout: 15_000 })
      .toBe(1);
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('preferences') ?? '{}').dismissedMarketAnnouncements)).toMatchObject({
      [SOL]: true,
    });

    // the info bar's warning button opens it again, now with a plain "Got it"
    await page.getByRole('button', { name: 'warning' }).click();
    await dialog.getByRole('button', { name: 'Got it' }).click({ timeout: 15_000 });
    await dialog.waitFor({ state: 'detached' });
  });

  test("on a phone, a market with session hours shows its state, the day bar and the day's sessions", async () => {
    const { page } = app;
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`${new URL(page.url()).origin}/trade/LINK`);
    const header = page.getByTestId('mobile-market-header');
    await header.waitFor({ timeout: 30_000 });
    await header.locator('button[aria-expanded="false"]').click();
    const panel = page.getByTestId('market-hours');
    await panel.waitFor({ timeout: 30_000 });
    expect(await page.getByTestId('market-hours-title').innerText()).toMatch(/^Market is (open|closed)$/);
    expect(await page.getByTestId('market-hours-until').innerText()).toMatch(/^Market is (open|closed) until \w+ \d\d:\d\d UTC[+-]\d/);
    // the sessions are shown in the browser's own zone, which may split or shift them
    const sessions = await page.getByTestId('market-hours-session').allInnerTexts();
    expect(sessions.length).toBeGreaterThanOrEqual(2);
    for (const s of sessions) expect(s).toMatch(/^\d\d:\d\d - \d\d:\d\d UTC[+-]\d/);
    expect(await panel.locator('.qi-daybar-open').count()).toBe(sessions.length);
    mkdirSync(SHOTS, { recursive: true });
    await header.screenshot({ path: join(SHOTS, 'trade-mobile-market-hours.png') });

    // a market open around the clock has no panel
    await page.goto(`${new URL(page.url()).origin}/trade/BTC`);
    await header.locator('button[aria-expanded="false"]').click({ timeout: 30_000 });
    await page.getByTestId('mobile-stats').waitFor();
    expect(await panel.count()).toBe(0);
  });
});

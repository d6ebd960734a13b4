// The trade page's main chart against the local exchange: live candles, the toolbar's own
// controls, settings that survive a reload, and the depth view.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Locator } from 'playwright-core';
import { AxeBuilder } from '@axe-core/playwright';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
let t: TradePage;

beforeAll(async () => {
  t = await openTradePage({ seed: 5 });
  await t.page.setViewportSize({ width: 1600, height: 1000 });
}, 120_000);
afterAll(async () => t?.close());

const activePane = () => t.page.locator('#tv-price-chart .kit-pane[data-active="true"]');
const attr = (l: Locator, name: string) => l.getAttribute(name).then((v) => v ?? '');

/** The exchange's newest bar of market 0 at an exchange period. */
async function exchangeLastBar(resolution: string) {
  const now = Date.now();
  const r = await fetch(
    `${t.exchange.origin}/api/v1/candles?market_id=0&resolution=${resolution}&start_timestamp=${now - 86_400_000}&end_timestamp=${now + 60_000}&count_back=5`,
  );
  const body = (await r.json()) as { c: { t: number; c: number }[] };
  return body.c[body.c.length - 1];
}

async function shot(name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await t.page.getByTestId('chart-area').screenshot({ path: join(SHOTS, name) });
}

test('candles follow the exchange; resolution, provider and layout through the toolbar; kept across a reload; depth view', async () => {
  const { page } = t;
  await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
  await expect.poll(() => attr(activePane(), 'data-bars'), { timeout: 20_000 }).not.toBe('');
  expect(Number(await attr(activePane(), 'data-bars'))).toBeGreaterThan(50);
  expect(await attr(activePane(), 'data-symbol')).toBe('ETH');

  // Live: with a fast market clock the newest bar changes and meets the exchange's own newest bar.
  await t.control('/market/tick?ms=20');
  const before = await attr(activePane(), 'data-last-close');
  await expect.poll(() => attr(activePane(), 'data-last-close'), { timeout: 20_000 }).not.toBe(before);
  await t.control('/market/tick?ms=60000');
  await expect
    .poll(
      async () => {
        const bar = await exchangeLastBar('5m');
        return [await attr(activePane(), 'data-last-time'), await attr(activePane(), 'data-last-close')].join(' ') === `${bar.t} ${bar.c}`;
      },
      { timeout: 15_000 },
    )
    .toBe(true);
  await shot('charts-candles.png');

  // A buy and a sell filled now: the exchange lists them, and once the chart reloads its bars it marks them.
  await t.placeMarket('buy', '0.37');
  await t.placeMarket('sell', '0.37');
  await expect
    .poll(async () => (await t.inactiveOrders(0)).filter((o) => Number(o.filled_base_amount) > 0).length, { timeout: 15_000 })
    .toBeGreaterThanOrEqual(2);

  // Resolution from the toolbar's button: the chart reloads at 15 minutes and its bars start on 15-minute steps.
  const toolbar = page.getByRole('toolbar', { name: 'Chart controls' });
  await toolbar.getByRole('button', { name: '15m', exact: true }).click();
  await expect.poll(() => attr(activePane(), 'data-resolution')).toBe('15');
  await expect
    .poll(async () => (await exchangeLastBar('15m')).t === Number(await attr(activePane(), 'data-last-time')), { timeout: 15_000 })
    .toBe(true);
  await expect(toolbar.getByRole('button', { name: '15m', exact: true }).getAttribute('aria-pressed')).resolves.toBe('true');
  await expect.poll(async () => [...(await attr(activePane(), 'data-marks'))].sort().join(''), { timeout: 15_000 }).toBe('BS');
  await shot('charts-marks.png');

  // A resolution the kit builds itself (2h from 1h bars), from the "more" menu; the trigger then shows it.
  await page.getByRole('button', { name: 'More resolutions' }).click();
  await page.getByRole('group', { name: 'More' }).getByRole('menuitem', { name: '2h', exact: true }).click();
  await expect.poll(() => attr(activePane(), 'data-resolution')).toBe('120');
  await expect.poll(async () => Number(await attr(activePane(), 'data-last-time')) % 7_200_000, { timeout: 15_000 }).toBe(0);
  await expect(page.getByRole('button', { name: 'More resolutions' }).innerText()).resolves.toContain('2h');

  // Chart type and a two-chart layout through their menus.
  await page.getByRole('button', { name: /^Chart type:/ }).click();
  await page.getByRole('menuitem', { name: 'Line', exact: true }).click();
  await page.getByRole('button', { name: /^Layout:/ }).click();
  await page.getByRole('menuitem', { name: '2H', exact: true }).click();
  await expect.poll(() => page.locator('#tv-price-chart .kit-pane').count()).toBe(2);
  await shot('charts-layout-2h.png');

  // Settings are saved a second after the change; a reload brings them back.
  await expect
    .poll(() => page.evaluate(() => localStorage.getItem('quorlin.chart.settings') ?? ''), { timeout: 5_000 })
    .toContain('"layout":"2h"');
  await page.reload();
  await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
  await expect.poll(() => page.locator('#tv-price-chart .kit-pane').count(), { timeout: 15_000 }).toBe(2);
  await expect.poll(() => attr(activePane(), 'data-resolution')).toBe('120');
  await expect(page.getByRole('button', { name: /^Chart type:/ }).getAttribute('aria-label')).resolves.toBe('Chart type: Line');

  // Provider switch: "Original" is stored as the second chart, "TradingView" brings the main chart back.
  const layoutPrefs = () => page.evaluate(() => JSON.parse(localStorage.getItem('layoutPreferences') ?? '{}').chartProvider);
  await page.getByRole('button', { name: 'Original', exact: true }).click();
  await expect.poll(layoutPrefs).toBe('klinecharts');
  await expect(page.getByTestId('chart-area').getAttribute('data-section')).resolves.toBe('kline');
  await page.getByRole('button', { name: 'TradingView', exact: true }).click();
  await expect.poll(layoutPrefs).toBe('tradingview');
  await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });

  // Depth: the depth chart, provider unchanged, fullscreen and layouts not offered.
  await page.getByRole('button', { name: 'Depth', exact: true }).click();
  await expect(page.getByTestId('chart-area').getAttribute('data-section')).resolves.toBe('depth');
  await page.locator('[data-testid="chart-area"] canvas').first().waitFor({ timeout: 15_000 });
  expect(await layoutPrefs()).toBe('tradingview');
  await expect(page.getByRole('button', { name: 'fullscreen' }).isDisabled()).resolves.toBe(true);
  await expect(page.getByRole('button', { name: /^Layout:/ }).isDisabled()).resolves.toBe(true);
  await page.waitForTimeout(500);
  await shot('charts-depth.png');
});

test('on a phone the chart controls scroll sideways with an arrow on each side that has more', async () => {
  const { page } = t;
  await page.setViewportSize({ width: 390, height: 844 });
  await page
    .getByRole('button', { name: 'TradingView', exact: true })
    .first()
    .waitFor({ timeout: 20_000 })
    .catch(() => {});
  const toolbar = page.getByRole('toolbar', { name: 'Chart controls' });
  await toolbar.waitFor({ timeout: 20_000 });
  const scrollLeftOf = () => toolbar.evaluate((el) => el.scrollLeft);
  await expect.poll(() => page.getByRole('button', { name: 'Scroll right' }).count(), { timeout: 10_000 }).toBe(1);
  expect(await page.getByRole('button', { name: 'Scroll left' }).count()).toBe(0);
  await page.getByRole('button', { name: 'Scroll right' }).click();
  await expect.poll(scrollLeftOf, { timeout: 5_000 }).toBeGreaterThan(1);
  await expect.poll(() => page.getByRole('button', { name: 'Scroll left' }).count(), { timeout: 5_000 }).toBe(1);
  await page.getByTestId('chart-area').screenshot({ path: join(SHOTS, 'charts-mobile-toolbar.png') });
  await page.setViewportSize({ width: 1600, height: 1000 });
});

test('on a phone 390 and 360 px wide the legend stays left of the price axis, its parts clear of each other', async () => {
  const { page } = t;
  for (const width of [390, 360]) {
    await page.setViewportSize({ width, height: 844 });
    await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
    const legend = activePane().getByTestId('kit-legend');
    await expect.poll(() => legend.innerText(), { timeout: 10_000 }).toMatch(/O [\d,.]+\s+H [\d,.]+\s+L [\d,.]+\s+C [\d,.]+/);
    expect(await legend.innerText()).toMatch(/Vol [\d.]+[KMB]?/);
    const boxes = await activePane().evaluate((pane) => {
      const box = (el: Element) => {
        const r = el.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      };
      // The candle pane's row of the library: the plot, then the price axis with its labels.
      const row = pane.firstElementChild!.firstElementChild!;
      // Its lines clip their text (ending in an ellipsis): their boxes are what shows.
      const parts = [...pane.querySelectorAll('.kit-legend-symbol, .kit-legend-prices, .kit-legend-volume')].map(box);
      return { axis: box(row.children[1]), volumePane: box(pane.firstElementChild!.children[2]), parts };
    });
    expect(boxes.parts).toHaveLength(3);
    for (const p of boxes.parts) {
      expect(p.right, `legend part at ${width} px runs into the price axis`).toBeLessThanOrEqual(boxes.axis.left);
      expect(p.bottom, `legend part at ${width} px runs into the volume pane`).toBeLessThanOrEqual(boxes.volumePane.top);
    }
    const overlap = (a: (typeof boxes.parts)[0], b: (typeof boxes.parts)[0]) =>
      a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    boxes.parts.forEach((a, i) =>
      boxes.parts.slice(i + 1).forEach((b) => expect(overlap(a, b), `legend parts at ${width} px overlap`).toBe(false)),
    );
    await shot(`charts-legend-phone-${width}.png`);
  }
  await page.setViewportSize({ width: 1600, height: 1000 });
});

test("a fresh trade page asks the exchange once for its chart's opening bars, and draws them", async () => {
  const context = await t.page
    .context()
    .browser()!
    .newContext({ viewport: { width: 1600, height: 1000 } });
  try {
    const page = await context.newPage();
    const candles: URL[] = [];
    page.on('request', (r) => {
      const url = new URL(r.url());
      if (url.pathname.endsWith('/candles')) candles.push(url);
    });
    await page.goto(new URL('/trade/ETH', t.page.url()).href);
    await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
    const pane = page.locator('#tv-price-chart .kit-pane[data-active="true"]');
    await expect.poll(() => pane.getAttribute('data-bars').then(Number), { timeout: 20_000 }).toBeGreaterThan(50);
    expect(await pane.getAttribute('data-symbol')).toBe('ETH');
    // The request that left with the trade page's chunk is the one the chart drew from.
    expect(candles.map((u) => [u.searchParams.get('market_id'), u.searchParams.get('resolution')])).toEqual([['0', '5m']]);
  } finally {
    await context.close();
  }
});

test('second chart: "auto" freezes the price axis and a double click on the axis brings it back; the elements menu explains the price sources', async () => {
  const { page } = t;
  await page.setViewportSize({ width: 1600, height: 1000 });
  await t.control('/market/tick?ms=60000');
  await page.getByRole('button', { name: 'Original', exact: true }).click();
  const chart = page.locator('#kline-chart');
  await page.locator('#kline-chart[data-loading="false"]').waitFor({ timeout: 30_000 });
  await expect.poll(async () => Number(await chart.getAttribute('data-bars')), { timeout: 20_000 }).toBeGreaterThan(100);
  const auto = page.getByRole('button', { name: 'auto', exact: true });
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('true');

  const box = (await chart.boundingBox())!;
  const candleBottom = box.y + box.height - 140; // above the volume pane and the time axis
  const axisX = box.x + box.width - 24;
  const axisPicture = async () => {
    await page.mouse.move(box.x + 4, box.y - 20); // off the chart, so no crosshair label on the axis
    await page.waitForTimeout(150);
    return page.screenshot({ clip: { x: box.x + box.width - 46, y: box.y + 4, width: 42, height: candleBottom - box.y - 8 } });
  };
  const drag = async (dx: number, dy: number) => {
    const x = box.x + box.width * 0.4;
    const y = box.y + (candleBottom - box.y) * 0.45;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + dx, y + dy, { steps: 10 });
    await page.mouse.up();
    await page.waitForTimeout(200);
  };
  // Whether the axis kept its picture over a drag; a live price tick in between only makes it differ, so each poll retries.
  const keptOver = (dx: number, dy: number) => async () => {
    const before = await axisPicture();
    await drag(dx, dy);
    return before.equals(await axisPicture());
  };

  // Automatic: an up-down drag of the candles leaves the axis as it is.
  await expect.poll(keptOver(0, 120), { timeout: 20_000 }).toBe(true);
  await page.getByTestId('chart-area').screenshot({ path: join(SHOTS, 'charts-kline-axis-buttons.png') });

  // Frozen: scrolling back through older candles keeps the range, and an up-down drag now moves it by hand.
  await auto.click();
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('false');
  await expect.poll(keptOver(300, 0), { timeout: 20_000 }).toBe(true);
  expect(await keptOver(0, 120)()).toBe(false);
  await page.getByTestId('chart-area').screenshot({ path: join(SHOTS, 'charts-kline-axis-frozen.png') });

  // A double click on the axis scales it automatically again, and the button says so.
  await page.mouse.dblclick(axisX, box.y + (candleBottom - box.y) * 0.5);
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('true');
  await expect.poll(keptOver(0, 120), { timeout: 20_000 }).toBe(true);

  // Pressing on the axis takes it off automatic; the button freezes and releases it again.
  await page.mouse.move(axisX, box.y + (candleBottom - box.y) * 0.5);
  await page.mouse.down();
  await page.mouse.up();
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('false');
  await auto.click();
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('true');
  await auto.click();
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('false');
  await auto.click();
  await expect(auto.getAttribute('aria-pressed')).resolves.toBe('true');
  await expect.poll(keptOver(0, 120), { timeout: 20_000 }).toBe(true);

  // The chart-elements menu: the two price sources carry an explanation.
  await page.getByRole('button', { name: 'Chart Elements' }).click();
  const menu = page.getByRole('menu');
  const explained: Record<string, string> = {
    'Raw Prices': 'Draw candles from raw trade prices instead of the default candle prices.',
    'Mark Price Candles': 'Draw candles from the mark price, the price used for margin, unrealized PnL and liquidations.',
  };
  for (const [entry, text] of Object.entries(explained)) {
    // Off any open explanation first: it lies over the entries below its own.
    await menu.getByRole('menuitem', { name: 'Order Lines' }).hover();
    await expect.poll(() => page.getByRole('tooltip').count(), { timeout: 5_000 }).toBe(0);
    await menu.getByRole('menuitem', { name: entry }).locator('.q-info-trigger').hover();
    await expect
      .poll(
        () =>
          page
            .getByRole('tooltip')
            .first()
            .innerText()
            .catch(() => ''),
        { timeout: 5_000 },
      )
      .toContain(text);
  }
  expect(await menu.locator('.q-info-trigger').count()).toBe(2);
  const m = (await menu.boundingBox())!;
  const tip = (await page.getByRole('tooltip').first().boundingBox())!;
  const left = Math.min(m.x, tip.x) - 8;
  const top = Math.min(m.y, tip.y) - 8;
  await page.screenshot({
    path: join(SHOTS, 'charts-elements-menu.png'),
    clip: {
      x: left,
      y: top,
      width: Math.max(m.x + m.width, tip.x + tip.width) + 8 - left,
      height: Math.max(m.y + m.height, tip.y + tip.height) + 8 - top,
    },
  });
  await page.keyboard.press('Escape');
});

type KitSeries = { name: string; shortName: string; paneId: string; drawn: number; closes?: Record<number, number> };
const kitSeries = () => activePane().evaluate((el) => (el as HTMLElement & { kitSeries: () => KitSeries[] }).kitSeries());

test("Compare draws a second symbol from the exchange's candles; Indicators draws a study; both kept across a reload", async () => {
  const { page } = t;
  await page.setViewportSize({ width: 1440, height: 900 });
  // A chart without saved studies or compared symbols: the kit's own start.
  await page.evaluate(() => localStorage.removeItem('quorlin.chart.settings'));
  await page.reload();
  await dismissAccountTypeOffer(page);
  await page.getByRole('button', { name: 'TradingView', exact: true }).click({ timeout: 30_000 });
  await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
  const toolbar = page.getByRole('toolbar', { name: 'Chart controls' });
  await toolbar.getByRole('button', { name: '1h', exact: true }).click();
  await expect.poll(() => attr(activePane(), 'data-resolution')).toBe('60');
  await expect.poll(() => attr(activePane(), 'data-bars').then(Number), { timeout: 20_000 }).toBeGreaterThan(50);

  // Compare: the dialog searches the datafeed's symbols; choosing BTC draws it over the candles.
  await toolbar.getByRole('button', { name: 'Compare' }).click();
  const compare = page.getByRole('dialog', { name: 'Compare symbol' });
  await compare.waitFor();
  await compare.getByRole('searchbox', { name: 'Search symbols' }).fill('bt');
  await expect
    .poll(() => compare.getByRole('list', { name: 'Symbols' }).getByRole('button').allInnerTexts())
    .toEqual([expect.stringMatching(/^BTC/)]);
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, 'charts-compare-dialog.png') });
  await compare.getByRole('button', { name: /^BTC/ }).click();
  await compare.waitFor({ state: 'detached' });
  await expect.poll(() => attr(activePane(), 'data-compare'), { timeout: 20_000 }).toBe('BTC');
  const series = (await kitSeries()).find((s) => s.name === 'kitCompare')!;
  expect(series.shortName).toBe('BTC');
  expect(series.drawn).toBeGreaterThan(50);
  // Its closes are the exchange's own 1-hour candles of BTC (the newest still moves, so the one before it).
  const details = (await (await fetch(`${t.exchange.origin}/api/v1/orderBookDetails`)).json()) as {
    order_book_details: { market_id: number; symbol: string }[];
  };
  const btc = details.order_book_details.find((m) => m.symbol === 'BTC')!.market_id;
  const now = Date.now();
  const candles = (await (
    await fetch(
      `${t.exchange.origin}/api/v1/candles?market_id=${btc}&resolution=1h&start_timestamp=${now - 10 * 3_600_000}&end_timestamp=${now + 60_000}&count_back=10`,
    )
  ).json()) as { c: { t: number; c: number }[] };
  const closed = candles.c[candles.c.length - 2];
  expect(series.closes![closed.t]).toBe(closed.c);
  await shot('charts-compare.png');

  // Indicators: MACD from the searched list draws in a pane of its own.
  await toolbar.getByRole('button', { name: 'Indicators' }).click();
  const studies = page.getByRole('dialog', { name: 'Indicators' });
  await studies.waitFor();
  await page.screenshot({ path: join(SHOTS, 'charts-indicators-dialog.png') });
  await studies.getByRole('searchbox', { name: 'Search indicators' }).fill('macd');
  await studies.getByRole('button', { name: /^Moving Average Convergence Divergence/ }).click();
  await expect(studies.getByRole('button', { name: /^Moving Average Convergence Divergence/ }).getAttribute('aria-pressed')).resolves.toBe(
    'true',
  );
  const axe = await new AxeBuilder({ page }).include('.kit-dialog').analyze();
  expect(axe.violations.map((v) => v.id)).toEqual([]);
  await page.keyboard.press('Escape');
  await studies.waitFor({ state: 'detached' });
  await expect.poll(() => attr(activePane(), 'data-studies')).toBe('VOL,MACD');
  const macd = (await kitSeries()).find((s) => s.name === 'MACD')!;
  expect(macd.paneId).toBe('kit-study-MACD');
  expect(macd.drawn).toBeGreaterThan(50);
  await shot('charts-indicator-macd.png');

  // The kit saves both with the chart; a reload draws them again.
  await expect
    .poll(() => page.evaluate(() => localStorage.getItem('quorlin.chart.settings') ?? ''), { timeout: 5_000 })
    .toContain('"compare":["BTC"]');
  await page.reload();
  await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
  await expect.poll(() => attr(activePane(), 'data-compare'), { timeout: 20_000 }).toBe('BTC');
  expect(await attr(activePane(), 'data-studies')).toBe('VOL,MACD');

  // On a phone both dialogs fit the screen.
  await page.setViewportSize({ width: 390, height: 844 });
  const phoneToolbar = page.getByRole('toolbar', { name: 'Chart controls' });
  await phoneToolbar.getByRole('button', { name: 'Compare' }).click();
  await page.getByRole('dialog', { name: 'Compare symbol' }).waitFor();
  await page.screenshot({ path: join(SHOTS, 'charts-compare-dialog-phone.png') });
  await page.getByRole('dialog', { name: 'Compare symbol' }).getByRole('button', { name: 'Close' }).click();
  await phoneToolbar.getByRole('button', { name: 'Indicators' }).click();
  await page.getByRole('dialog', { name: 'Indicators' }).waitFor();
  await page.screenshot({ path: join(SHOTS, 'charts-indicators-dialog-phone.png') });
  await page.keyboard.press('Escape');
  await page.setViewportSize({ width: 1600, height: 1000 });
});

test('the layout and chart-type menus show their icons', async () => {
  const { page } = t;
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.getByRole('button', { name: /^Chart type:/ }).click();
  const types = page.getByRole('menu');
  expect(await types.locator('[data-icon^="chartStyle"]').count()).toBe(12);
  await page.waitForTimeout(400);
  await page.screenshot({ path: join(SHOTS, 'charts-type-menu.png') });
  await page.keyboard.press('Escape');
  await page.getByRole('button', { name: /^Layout:/ }).click();
  expect(await page.getByRole('menu').locator('[data-icon^="layout"]').count()).toBe(12);
  await page.waitForTimeout(400);
  await page.screenshot({ path: join(SHOTS, 'charts-layout-menu.png') });
  await page.keyboard.press('Escape');
  expect(
    await page
      .getByRole('button', { name: /^Layout:/ })
      .locator('[data-icon^="layout"]')
      .count(),
  ).toBe(1);
});

// The account's lines on both candle charts and the quick limit order, driven with the mouse against
// the local exchange: a resting order's line is dragged and the exchange's order moves; a position
// shows its entry and liquidation lines; on the second chart a "+" pick rests a limit order in the
// book, and scrolling back asks the exchange for older candles.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Locator } from 'playwright-core';
import { openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
let t: TradePage;

interface KitLine {
  kind: 'order' | 'position';
  price: number;
  text: string;
  quantity: string;
  y: number;
  /** The foot of the price pane, where the separator above the volume pane starts. */
  bottom: number;
}

const pane = () => t.page.locator('#tv-price-chart .kit-pane[data-active="true"]');
const lines = () => pane().evaluate((el) => (el as HTMLElement & { kitLines(): KitLine[] }).kitLines());
const lineWith = async (text: string) => (await lines()).find((l) => l.text.includes(text));

async function shot(target: Locator, name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await target.screenshot({ path: join(SHOTS, name) });
}

/** Presses on a line, moves it by `dy` pixels in steps, and lets go. */
async function dragLine(line: KitLine, dy: number) {
  const box = (await pane().boundingBox())!;
  const x = box.x + 60;
  const y = box.y + line.y;
  await t.page.mouse.move(x, y);
  await t.page.mouse.down();
  for (let i = 1; i <= 10; i++) await t.page.mouse.move(x, y + (dy * i) / 10);
  await t.page.mouse.up();
}

/**
 * Hovers the pointer over `area` until `target` shows. A chart that is still settling misses a
 * single move, and moving to where the pointer already is sends no event, so each try moves to the
 * next of `points` (fractions of the area's box, read again on every try: the panels may still be
 * finding their sizes). Fails naming what lay under each point.
 */
async function hoverUntilShown(target: Locator, area: Locator, points: [number, number][]) {
  let n = 0;
  const at = async (i: number) => {
    const box = (await area.boundingBox())!;
    const [fx, fy] = points[i % points.length];
    return { x: box.x + box.width * fx, y: box.y + box.height * fy };
  };
  try {
    await expect
      .poll(
        async () => {
          const { x, y } = await at(n++);
          await t.page.mouse.move(x, y);
          return target.isVisible();
        },
        { timeout: 15_000 },
      )
      .toBe(true);
  } catch (error) {
    const under = [];
    for (let i = 0; i < points.length; i++) {
      const { x, y } = await at(i);
      under.push(
        await t.page.evaluate(
          ([px, py]) => {
            const el = document.elementFromPoint(px, py);
            return `(${Math.round(px)}, ${Math.round(py)}): ${el ? `${el.tagName.toLowerCase()}.${el.className} ${el.getAttribute('data-testid') ?? ''}` : 'nothing'}`;
          },
          [x, y],
        ),
      );
    }
    throw new Error(`${target} did not show under the pointer at ${under.join('; ')}`, { cause: error });
  }
}

/** From a shown "+" on a chart: the limit bar at that price, a size, its one button; the order rests. */
async function quickLimitFrom(plus: Locator) {
  const { page } = t;
  await plus.hover();
  await plus.click();
  await page.getByTestId('quick-limit-bar').waitFor({ timeout: 5_000 });
  await page.getByTestId('quick-limit-size').fill('0.3');
  const side = (await page.getByTestId('quick-limit-buy').count()) > 0 ? 'buy' : 'sell';
  const button = page.getByTestId(`quick-limit-${side}`);
  const price = Number((await button.locator('.qq-order-price').textContent()) ?? 0);
  expect(price).toBeGreaterThan(0);
  const before = (await t.activeOrders(0)).length;
  await button.click();
  // A price with warnings asks for a confirmation first; on a loaded machine it may come late.
  const confirm = page.getByTestId('quick-confirm-button');
  await expect
    .poll(
      async () => {
        if (await confirm.isVisible()) await confirm.click().catch(() => {});
        return (await t.activeOrders(0)).length;
      },
      { timeout: 20_000 },
    )
    .toBe(before + 1);
  const rested = (await t.activeOrders(0)).find((o) => Number(o.price) === price && Number(o.initial_base_amount) === 0.3);
  expect(rested?.status).toBe('open');
  expect(rested?.is_ask).toBe(side === 'sell');
  await page.getByTestId('quick-limit-close').click();
}

beforeAll(async () => {
  t = await openTradePage({ seed: 23 });
  await t.page.setViewportSize({ width: 1600, height: 1000 });
  await t.page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 30_000 });
  // Isolated margin, chosen while nothing is open: a small position then has a liquidation price.
  await t.page.getByTestId('margin-mode-button').click();
  await t.page.getByTestId('margin-mode-isolated').click();
  await t.page.getByTestId('margin-mode-confirm').click();
  await t.page.getByTestId('margin-mode-modal').waitFor({ state: 'detached', timeout: 20_000 });
}, 120_000);
afterAll(async () => t?.close());

test('a resting order’s line is dragged to a new price and the exchange’s order moves with its size kept', async () => {
  // Just under the best bid, so that the line is inside the chart's price range and the order rests.
  type Book = { __quorlinStream: { app: { getState(): { orderBook: { bids: { price: number }[] } | null } } } };
  const bid = await t.page.evaluate(() => (window as unknown as Book).__quorlinStream.app.getState().orderBook?.bids[0]?.price ?? 0);
  expect(bid).toBeGreaterThan(0);
  const price = (bid - 1).toFixed(2);
  // Lines already drawn (a first attempt's order, when this test runs again) are not this one.
  const earlier = new Set((await lines()).filter((l) => l.kind === 'order').map((l) => l.price));
  await t.placeLimit('buy', price, '0.5');
  await expect.poll(async () => (await t.activeOrders(0)).map((o) => Number(o.price)), { timeout: 20_000 }).toContain(Number(price));
  const placed = (await t.activeOrders(0)).find((o) => Number(o.price) === Number(price))!;

  await expect.poll(async () => (await lineWith(`Limit ${price}`))?.quantity, { timeout: 20_000 }).toBe('0.5000');
  const line = (await lineWith(`Limit ${price}`))!;
  await shot(t.page.getByTestId('chart-area'), 'chart-lines-order.png');

  // Down to the separator under the price pane: a lower price, further from the ask. The chart
  // library hands a release there to the separator, not to the line, and the drop must still count.
  // A chart that rescaled between reading the line and the drag misses it, so while the line still
  // stands at its old price it is read again and dragged again.
  const toSeparator = (l: KitLine) => l.bottom + 1 - l.y;
  expect(toSeparator(line)).toBeGreaterThan(4);
  await dragLine(line, toSeparator(line));
  let dropped: KitLine | undefined;
  await expect
    .poll(
      async () => {
        dropped = (await lines()).find(
          (l) => l.kind === 'order' && l.text.startsWith('Limit') && l.price !== line.price && !earlier.has(l.price),
        );
        if (!dropped) {
          const standing = await lineWith(`Limit ${price}`);
          if (standing) await dragLine(standing, toSeparator(standing));
        }
        return dropped?.price ?? Infinity;
      },
      { timeout: 20_000, interval: 1_000 },
    )
    .toBeLessThan(Number(price));
  await expect
    .poll(async () => Number((await t.activeOrders(0)).find((o) => o.order_id === placed.order_id)?.price), { timeout: 20_000 })
    .toBeCloseTo(dropped!.price, 1);
  const moved = (await t.activeOrders(0)).find((o) => o.order_id === placed.order_id)!;
  expect(moved.initial_base_amount).toBe(placed.initial_base_amount);
  await expect.poll(async () => (await lineWith(`Limit ${Number(moved.price).toFixed(2)}`)) !== undefined, { timeout: 15_000 }).toBe(true);
});

test('a position shows its entry line with its profit and its liquidation line at the account’s liquidation price', async () => {
  await t.placeMarket('buy', '2');
  await expect.poll(() => t.position(0), { timeout: 20_000 }).toBeGreaterThan(1.9);
  const entry = await t.entryPrice(0);
  await expect.poll(async () => (await lines()).find((l) => l.kind === 'position')?.price, { timeout: 20_000 }).toBeCloseTo(entry, 2);
  const position = (await lines()).find((l) => l.kind === 'position')!;
  expect(position.text).toMatch(/^PnL -?\$/);
  await expect.poll(async () => (await lineWith('Liq. Price'))?.price ?? 0, { timeout: 20_000 }).toBeGreaterThan(0);
  expect((await lineWith('Liq. Price'))!.price).toBeLessThan(entry);
  await shot(t.page.getByTestId('chart-area'), 'chart-lines-position.png');

  // "+ SL" beside the entry line, dragged 60 px down: a stop-loss limit tied to the position.
  // Hovered right of the middle: the quick-order bar stands on the left, over the line.
  const box = (await pane().boundingBox())!;
  await t.page.mouse.move(box.x + box.width * 0.7, box.y + position.y + 5);
  const addSl = t.page.getByTestId('chart-add-sl');
  await addSl.waitFor({ timeout: 5_000 });
  await shot(t.page.getByTestId('chart-area'), 'chart-lines-handles.png');
  const handle = (await addSl.boundingBox())!;
  await t.page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2);
  await t.page.mouse.down();
  for (let i = 1; i <= 6; i++) await t.page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2 + i * 10);
  await t.page.mouse.up();
  await expect.poll(async () => (await t.activeOrders(0)).find((o) => o.type === 'stop-loss-limit'), { timeout: 20_000 }).toBeTruthy();
  const tied = (await t.activeOrders(0)).find((o) => o.type === 'stop-loss-limit')!;
  expect([tied.trigger_status, Number(tied.initial_base_amount)]).toEqual(['mark-price', 0]);
  expect(Number(tied.trigger_price)).toBeLessThan(position.price);
  expect(Number(tied.price)).toBeLessThan(Number(tied.trigger_price));
  // With a stop-loss tied, its handle is gone.
  await t.page.mouse.move(box.x + box.width * 0.3, box.y + position.y + 3);
  await expect.poll(() => addSl.isVisible(), { timeout: 5_000 }).toBe(false);

  // The kit's plus button under the crosshair opens the quick limit bar of the main chart.
  const plus = pane().locator('.kit-plus');
  await hoverUntilShown(plus, pane(), [
    [0.5, 0.3],
    [0.45, 0.4],
    [0.55, 0.25],
  ]);
  await quickLimitFrom(plus);
});

test('second chart: overlays of the account, a quick limit order from its "+" rests in the book, older candles on scrolling back', async () => {
  const { page } = t;
  const candleRequests: string[] = [];
  page.on('request', (r) => {
    if (r.url().includes('/api/v1/candles')) candleRequests.push(r.url());
  });
  await page.getByRole('button', { name: 'Original', exact: true }).click();
  const chart = page.locator('#kline-chart');
  await page.locator('#kline-chart[data-loading="false"]').waitFor({ timeout: 30_000 });
  await expect.poll(async () => Number(await chart.getAttribute('data-bars')), { timeout: 20_000 }).toBeGreaterThan(100);
  await expect
    .poll(async () => (await chart.getAttribute('data-overlays')) ?? '', { timeout: 20_000 })
    .toMatch(/position-0.*liquidation-0.*order-/);

  // The "+" at the price axis under the crosshair opens the limit bar at that price.
  // Points in the candle pane, above the volume pane and the market bar at the chart's foot.
  const plus = page.getByTestId('kline-quick-limit-plus');
  await hoverUntilShown(plus, chart, [
    [0.5, 0.55],
    [0.6, 0.45],
    [0.4, 0.35],
    [0.55, 0.5],
  ]);
  await shot(page.getByTestId('chart-area'), 'chart-kline-overlays.png');
  await quickLimitFrom(plus);

  // The market bar moves by its handle (up: it opens at the chart's foot) and stays inside the chart area.
  const marketBar = page.getByTestId('quick-market-bar');
  const area = (await page.locator('#kline-chart-container').boundingBox())!;
  const from = (await marketBar.boundingBox())!;
  const grip = (await page.getByTestId('quick-market-handle').boundingBox())!;
  await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
  await page.mouse.down();
  await page.mouse.move(grip.x + grip.width / 2 + 200, grip.y + grip.height / 2 - 60, { steps: 10 });
  await page.mouse.up();
  await expect.poll(async () => (await marketBar.boundingBox())!.y, { timeout: 5_000 }).toBeCloseTo(from.y - 60, -1);
  const moved = (await marketBar.boundingBox())!;
  await page.mouse.move(moved.x + 8, moved.y + moved.height / 2);
  await page.mouse.down();
  await page.mouse.move(moved.x + 8, moved.y + 2000, { steps: 10 });
  await page.mouse.up();
  await expect
    .poll(async () => Math.round((await marketBar.boundingBox())!.y + moved.height), { timeout: 5_000 })
    .toBeLessThanOrEqual(Math.round(area.y + area.height) + 1);

  // Scrolling back: drag the candles to the right until the chart asks for an older page. Each poll
  // repeats the drag, so a drag a slow frame swallowed, or a page still on its way, is waited out;
  // each starts at another height, so an order or position line under the pointer is not what moves.
  const oldest = Number(await chart.getAttribute('data-oldest'));
  const box = (await chart.boundingBox())!;
  const firstLoads = candleRequests.length;
  const heights = [240, 205, 275, 185];
  let drag = 0;
  await expect
    .poll(
      async () => {
        const now = Number(await chart.getAttribute('data-oldest'));
        if (now >= oldest) {
          // Below the market bar, left of the limit bar.
          const y = box.y + heights[drag++ % heights.length];
          await page.mouse.move(box.x + 60, y);
          await page.mouse.down();
          await page.mouse.move(box.x + box.width - 400, y, { steps: 12 });
          await page.mouse.up();
        }
        return now;
      },
      { timeout: 45_000, interval: 700 },
    )
    .toBeLessThan(oldest);
  const older = candleRequests.slice(firstLoads).map((u) => Number(new URL(u).searchParams.get('end_timestamp')));
  expect(older.some((end) => end > 0 && end <= oldest + 1000)).toBe(true);
}, 120_000);

// The take-profit/stop-loss form of a position (entire and partial) and the modify-order form on
// the full trade page, in headless Chromium against the local exchange. The forms are opened as a
// table row would open them (the store's displayed form) and filled through their own controls;
// what was (not) sent is read from the exchange's REST answers, and the mark is pinned on its
// control port so triggers can be placed on either side of it and then fired.
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { openTradePage, type ExchangeOrder, type TradePage } from './harness/tradePage';

let app: TradePage;
/** The mark the exchange is pinned at while a test runs. */
let mark = 0;

const panel = () => app.page.getByTestId('modify-position-panel');
const field = (testId: string) => panel().getByTestId(testId);
const placeForm = () => app.page.locator('#place-order-button, [data-testid="place-order-blocked"]').first();
const price = (factor: number) => (mark * factor).toFixed(2);
const byType = (orders: ExchangeOrder[], kind: 'stop-loss' | 'take-profit') => orders.find((o) => o.type.startsWith(kind));
const triggers = async () =>
  Object.fromEntries((await app.activeOrders()).map((o) => [o.type.replace(/-limit$/, ''), Number(o.trigger_price)]));

async function pinMark(at: number) {
  mark = at;
  await app.control(`/market/mark?market_id=0&price=${at.toFixed(2)}`);
  // The form checks triggers against the mark the page has heard of.
  type Stats = { __quorlinStream: { app: { getState(): { perpsMarketsStats: Record<string, { mark_price?: string } | undefined> } } } };
  await app.page.waitForFunction(
    (want) => Number((window as unknown as Stats).__quorlinStream.app.getState().perpsMarketsStats['0']?.mark_price) === want,
    Number(at.toFixed(2)),
    { timeout: 10_000 },
  );
}

/** Opens a long of `size` ETH through the order form and pins the mark at its entry price. */
async function openLong(size: number) {
  const before = await app.position();
  await app.placeMarket('buy', size.toFixed(4));
  await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(before + size, 4);
  await pinMark(Math.round(await app.entryPrice()));
}

/** What a positions-table row does: the form for the current market's position. */
async function openPositionForm(tab: 'entire_position' | 'partial_position') {
  await app.setStore({ displayedForm: { type: 'modifyPosition' } });
  await panel().getByTestId(`tab-${tab}`).click({ timeout: 15_000 });
}

const submit = () => field('modify-position-submit');

/** Leaves the pinned mark behind so the next test starts from the moving price. */
async function unpin() {
  mark = 0;
  await app.control('/market/mark?market_id=0');
}

beforeAll(async () => {
  app = await openTradePage({ seed: 9 });
}, 120_000);

afterAll(async () => {
  await app?.close();
});

describe('take-profit and stop-loss for the whole position', () => {
  test('a long stop-loss above the mark disables submit with its message and sends nothing', async () => {
    await openLong(0.2);
    await openPositionForm('entire_position');
    await field('stop_loss-trigger').fill(price(1.02));
    await expect.poll(() => field('sltp-warning').textContent()).toBe('SL price must be below the current mark price.');
    expect(await submit().isDisabled()).toBe(true);
    await app.shot('modify-position-invalid-sl.png');
    await submit().click({ force: true });
    // A take-profit on the wrong side of the mark is refused the same way.
    await field('stop_loss-trigger').fill('');
    await field('take_profit-trigger').fill(price(0.98));
    await expect.poll(() => field('sltp-warning').textContent()).toBe('TP price must be above the current mark price.');
    expect(await submit().isDisabled()).toBe(true);
    await submit().click({ force: true });
    expect(await app.activeOrders()).toEqual([]);
  });

  test('a pair becomes the position-tied orders; changing one and clearing the other modifies and cancels in place', async () => {
    await field('take_profit-trigger').fill(price(1.05));
    await field('stop_loss-trigger').fill(price(0.95));
    // The limit variant is the default; its price is proposed from the trigger.
    expect(Number(await field('stop_loss-limit-price').inputValue())).toBeLessThan(Number(price(0.95)));
    await app.shot('modify-position-entire.png');
    await submit().click();
    await placeForm().waitFor({ timeout: 20_000 });
    await expect.poll(triggers, { timeout: 20_000 }).toEqual({ 'take-profit': Number(price(1.05)), 'stop-loss': Number(price(0.95)) });
    const tied = await app.activeOrders();
    for (const o of tied)
      expect([Number(o.initial_base_amount), o.trigger_status, o.reduce_only, o.side]).toEqual([0, 'mark-price', true, 'sell']);
    const sl = byType(tied, 'stop-loss')!;

    // Reopened, the form shows the tied orders; a new stop-loss and a cleared take-profit go as one batch.
    await openPositionForm('entire_position');
    await expect.poll(() => field('stop_loss-trigger').inputValue(), { timeout: 10_000 }).toBe(price(0.95));
    expect(await field('take_profit-trigger').inputValue()).toBe(price(1.05));
    await field('stop_loss-trigger').fill(price(0.94));
    await field('take_profit-clear').click();
    await submit().click();
    await placeForm().waitFor({ timeout: 20_000 });
    await expect.poll(triggers, { timeout: 20_000 }).toEqual({ 'stop-loss': Number(price(0.94)) });
    expect((await app.activeOrders())[0].order_id).toBe(sl.order_id);
  });

  test('the tied stop-loss closes the whole position when the mark passes it', async () => {
    const [sl] = await app.activeOrders();
    try {
      await app.control(`/market/mark?market_id=0&price=${price(0.9)}`);
      await expect.poll(() => app.position(), { timeout: 20_000 }).toBe(0);
      await expect
        .poll(async () => (await app.inactiveOrders()).find((o) => o.order_id === sl.order_id)?.status, { timeout: 10_000 })
        .toBe('filled');
      // With the position gone the form has nothing to act on: the panel is back on the order form.
      await app.setStore({ displayedForm: { type: 'modifyPosition' } });
      await placeForm().waitFor({ timeout: 10_000 });
    } finally {
      await unpin();
    }
  });
});

describe('take-profit and stop-loss for part of the position', () => {
  test('more than the position is refused; half of it sends two orders of that size, and the stop-loss closes only that', async () => {
    await openLong(0.3);
    await openPositionForm('partial_position');
    await field('take_profit-trigger').fill(price(1.05));
    await field('partial-amount').fill('0.5');
    await expect.poll(() => field('max-qty').textContent()).toBe('Max Quantity to close is 0.3');
    expect(await submit().isDisabled()).toBe(true);
    await app.shot('modify-position-partial-too-much.png');
    await field('partial-amount').fill('');
    await panel().getByText('Enter an amount to enable gain/loss conversions', { exact: true }).waitFor({ timeout: 5_000 });
    expect(await submit().isDisabled()).toBe(true);
    await submit().click({ force: true });
    expect(await app.activeOrders()).toEqual([]);

    await field('partial-slider-target-1').click(); // 50 %
    expect(await field('partial-amount').inputValue()).toBe('0.1500');
    await field('stop_loss-trigger').fill(price(0.95));
    await app.shot('modify-position-partial.png');
    await submit().click();
    await placeForm().waitFor({ timeout: 20_000 });
    await expect.poll(triggers, { timeout: 20_000 }).toEqual({ 'take-profit': Number(price(1.05)), 'stop-loss': Number(price(0.95)) });
    const pair = await app.activeOrders();
    for (const o of pair) expect(Number(o.initial_base_amount)).toBe(0.15);
    try {
      await app.control(`/market/mark?market_id=0&price=${price(0.9)}`);
      await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.15, 4);
      // The pair is one-cancels-other: the take-profit went with the stop-loss.
      await expect.poll(async () => (await app.activeOrders()).length, { timeout: 10_000 }).toBe(0);
      const done = await app.inactiveOrders();
      const status = (kind: 'stop-loss' | 'take-profit') => done.find((o) => o.order_id === byType(pair, kind)!.order_id)?.status;
      expect(status('stop-loss')).toBe('filled');
      expect(String(status('take-profit'))).toMatch(/^canceled/);
    } finally {
      await unpin();
    }
  });
});

describe('modify a resting limit order', () => {
  let order: ExchangeOrder;
  const form = () => app.page.getByTestId('modify-order-form');
  const button = () => form().getByTestId('modify-order-button');
  const openModifyForm = async (orderId: string) => {
    await app.setStore({ displayedForm: { type: 'modifyOrder', orderId } });
    await form().waitFor({ timeout: 10_000 });
  };
  const current = async () => (await app.activeOrders()).find((o) => o.order_id === order.order_id)!;

  beforeAll(async () => {
    await pinMark(Math.round(await bookMid()));
    await app.placeLimit('buy', price(0.9), '0.0500');
    order = await vi.waitFor(
      async () => {
        const found = (await app.activeOrders()).find((o) => o.type === 'limit');
        if (!found) throw new Error('the limit order is not live yet');
        return found;
      },
      { timeout: 20_000, interval: 250 },
    );
  }, 60_000);
  afterAll(() => unpin());

  test.each([
    {
      what: 'a size below the market minimum',
      size: '0.0010',
      blocked: { banner: 'Your order size is below minimum order size of 0.0050 ETH' },
    },
    { what: 'a size the margin cannot carry', size: '2000.0000', blocked: { text: 'Not Enough Margin' } },
    { what: 'an emptied limit price', limit: '', blocked: {} },
  ])('$what is blocked and leaves the order as it was', async ({ size, limit, blocked }) => {
    await openModifyForm(order.order_id);
    if (limit !== undefined) await form().getByTestId('modify-limit-price').fill(limit);
    if (size !== undefined) await form().getByTestId('modify-size').fill(size);
    await expect.poll(() => button().isDisabled()).toBe(true);
    if ('text' in blocked) expect(await button().textContent()).toBe(blocked.text);
    if ('banner' in blocked) await form().getByText(blocked.banner!, { exact: true }).waitFor({ timeout: 5_000 });
    if (size === '0.0010') await app.shot('modify-order-too-small.png');
    if (size === '2000.0000') await app.shot('modify-order-blocked.png');
    await button().click({ force: true });
    expect([Number((await current()).price), Number((await current()).initial_base_amount)]).toEqual([Number(order.price), 0.05]);
    await app.setStore({ displayedForm: { type: 'placeOrder' } });
  });

  test('a new price and size reach the exchange on the same order', async () => {
    await openModifyForm(order.order_id);
    const limit = form().getByTestId('modify-limit-price');
    expect(await limit.inputValue()).toBe(Number(order.price).toFixed(2));
    expect(await form().getByTestId('modify-size').inputValue()).toBe('0.0500');
    await limit.fill(price(0.91));
    await form().getByTestId('modify-size').fill('0.0800');
    await app.shot('modify-order.png');
    await button().click();
    await placeForm().waitFor({ timeout: 20_000 });
    await expect
      .poll(async () => [Number((await current())?.price), Number((await current())?.initial_base_amount)], { timeout: 20_000 })
      .toEqual([Number(price(0.91)), 0.08]);
    expect((await app.activeOrders()).filter((o) => o.type === 'limit')).toHaveLength(1);
  });
});

describe('forms in the side panel', () => {
  test('chosen in the settings, the modify-order form replaces the order form under its own title and closes back to it', async () => {
    const [order] = await app.activeOrders();
    await app.page.getByTestId('customization-dropdown-trigger').click();
    await app.page.locator('#settings-section-heading-layout').click();
    await app.page.getByTestId('settings-row-actionFormDisplayMode').getByRole('button', { name: 'Side Panel' }).click();
    await app.page.keyboard.press('Escape');
    await app.page.getByTestId('settings-panel').waitFor({ state: 'detached' });
    await app.setStore({ displayedForm: { type: 'modifyOrder', orderId: order.order_id } });
    const panel = app.page.getByTestId('order-panel');
    await panel.getByTestId('modify-order-form').waitFor({ timeout: 10_000 });
    expect(await app.page.getByRole('dialog').count()).toBe(0);
    expect(await panel.locator('.qo-close-header').innerText()).toBe('Modify Order');
    // The whole page, to see the panel where it sits after scrolling itself into view.
    await app.page.screenshot({ path: resolve(__dirname, '../test-results/modify-order-side-panel.png') });
    await panel.locator('.qo-close-header').getByRole('button', { name: 'Close' }).click();
    await placeForm().waitFor({ timeout: 5_000 });
  });
});

async function bookMid(): Promise<number> {
  const r = await fetch(`${app.exchange.origin}/api/v1/orderBookOrders?market_id=0&limit=1`);
  const book = (await r.json()) as { asks: { price: string }[]; bids: { price: string }[] };
  return (Number(book.asks[0].price) + Number(book.bids[0].price)) / 2;
}

// The trade page's account tables against the local exchange, driven through the tables' own controls:
// an order's road (placed, shown live, modified, cancelled from its row, cancel-all), a position's road
// (live profit, half closed from its row, reversed, closed with close-all), and sorts kept across a reload;
// an isolated position's margin changed from its row, and a close-all the exchange refuses, then retried;
// the panel's history tabs, and a row of another market's order opening that market.
// What was (not) done is read from the exchange's REST answers.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');

const panel = () => app.page.getByTestId('user-tables-panel');
const tab = (key: string) => panel().getByTestId(`tab-${key}`);
const ordersTable = () => panel().getByTestId('open-orders-table');
const positionsTable = () => panel().getByTestId('positions-table');
const modifyForm = () => app.page.getByTestId('modify-order-form');
const placeForm = () => app.page.locator('#place-order-button, [data-testid="place-order-blocked"]').first();
/** A price cell's figure, without its thousands separators. */
const figure = async (cell: ReturnType<typeof panel>) => Number((await cell.innerText()).replace(/,/g, ''));
const limits = async () => (await app.activeOrders()).filter((o) => o.type === 'limit');

async function shotPanel(name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await panel().screenshot({ path: resolve(SHOTS, name) });
}

async function bookMid(): Promise<number> {
  const r = await fetch(`${app.exchange.origin}/api/v1/orderBookOrders?market_id=0&limit=1`);
  const book = (await r.json()) as { asks: { price: string }[]; bids: { price: string }[] };
  return (Number(book.asks[0].price) + Number(book.bids[0].price)) / 2;
}

async function exchangeLiquidationPrice(): Promise<number> {
  const accountIndex = await app.page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );
  const r = await fetch(`${app.exchange.origin}/api/v1/account?by=index&value=${accountIndex}`);
  const body = (await r.json()) as { accounts: { positions: { market_id: number; liquidation_price: string }[] }[] };
  return Number(body.accounts[0].positions.find((p) => Number(p.market_id) === 0)?.liquidation_price ?? 0);
}

beforeAll(async () => {
  app = await openTradePage({ seed: 16 });
}, 120_000);

afterAll(async () => {
  await app?.close();
});

describe('open orders', () => {
  test('a resting order shows up live, is modified and cancelled from its row', async () => {
    await tab('open_orders').click();
    await panel().getByTestId('open-orders-empty').waitFor({ timeout: 20_000 });
    const price = (Math.round(await bookMid()) * 0.9).toFixed(2);
    await app.placeLimit('buy', price, '0.0500');
    const row = ordersTable().getByTestId('row-0');
    await row.waitFor({ timeout: 20_000 });
    expect(await figure(row.getByTestId('row-0-cell-price'))).toBe(Number(price));
    expect(await tab('open_orders').innerText()).toBe('Open Orders (1)');
    const [order] = await limits();
    await shotPanel('account-tables-open-orders.png');

    await row.getByTestId('modify-order-button').click();
    await modifyForm().waitFor({ timeout: 10_000 });
    const newPrice = (Number(price) - 1).toFixed(2);
    await modifyForm().getByTestId('modify-limit-price').fill(newPrice);
    await modifyForm().getByTestId('modify-order-button').click();
    await placeForm().waitFor({ timeout: 20_000 });
    await expect.poll(async () => Number((await limits())[0]?.price), { timeout: 20_000 }).toBe(Number(newPrice));
    expect((await limits())[0].order_id).toBe(order.order_id);
    await expect.poll(() => figure(row.getByTestId('row-0-cell-price')), { timeout: 10_000 }).toBe(Number(newPrice));

    // The side filter hides the buy; clearing the filters brings it back.
    await panel().getByTestId('open_orders-side-filter-asks').click();
    await panel().getByTestId('filtered-empty-state').waitFor({ timeout: 10_000 });
    await panel().getByRole('button', { name: 'Clear Filters' }).click();
    await row.waitFor({ timeout: 10_000 });

    await row.getByTestId('cancel-order-button').click();
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(0);
    await panel().getByTestId('open-orders-empty').waitFor({ timeout: 20_000 });
  });

  test('cancel-all, after its confirmation, cancels both resting orders in one go', async () => {
    const mid = Math.round(await bookMid());
    await app.placeLimit('buy', (mid * 0.9).toFixed(2), '0.0500');
    await app.placeLimit('buy', (mid * 0.85).toFixed(2), '0.0600');
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(2);
    await ordersTable().getByTestId('row-1').waitFor({ timeout: 20_000 });
    await ordersTable().getByTestId('cancel-all-orders-button').click();
    const modal = app.page.getByTestId('cancel-all-orders-modal');
    await modal.getByText("You're about to cancel all 2 open orders across all markets, please confirm below").waitFor({ timeout: 5_000 });
    await modal.getByTestId('confirm-cancel-all-orders-button').click();
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(0);
    await panel().getByTestId('open-orders-empty').waitFor({ timeout: 20_000 });
  });
});

describe('filters', () => {
  test('market type, market and order type filters narrow the rows; the filtered cancel-all cancels exactly those', async () => {
    await tab('open_orders').click();
    const mid = Math.round(await bookMid());
    await app.placeLimit('buy', (mid * 0.9).toFixed(2), '0.0500');
    await app.placeLimit('buy', (mid * 0.85).toFixed(2), '0.0500');
    await app.placeLimit('sell', (mid * 1.1).toFixed(2), '0.0500');
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(3);
    await ordersTable().getByTestId('row-2').waitFor({ timeout: 20_000 });

    const marketType = panel().getByTestId('open_orders-market-type-filter');
    const market = panel().getByTestId('open_orders-market-filter');
    const orderType = panel().getByTestId('open_orders-order-type-filter');
    await marketType.click();
    await app.page.getByTestId('open_orders-market-type-filter-spot').click();
    await panel().getByTestId('filtered-empty-state').waitFor({ timeout: 10_000 });
    expect(await marketType.innerText()).toBe('Spot');

    // The perpetual ETH market is found by its token's name; choosing it puts the market type back to all.
    await market.click();
    const search = app.page.getByTestId('open_orders-market-filter-search');
    await search.fill('zzzz');
    await app.page.getByText('No Results Found').waitFor({ timeout: 5_000 });
    await search.fill('ethereum');
    const eth = app.page.getByTestId('open_orders-market-filter-0');
    await eth.waitFor({ timeout: 5_000 });
    expect(await app.page.getByTestId('open_orders-market-filter-all').count()).toBe(0);
    await app.page.screenshot({ path: resolve(SHOTS, 'account-tables-market-filter.png') });
    await eth.click();
    expect(await market.innerText()).toBe('ETH');
    expect(await marketType.innerText()).toBe('Market Type');
    await ordersTable().getByTestId('row-2').waitFor({ timeout: 10_000 });

    await orderType.click();
    await app.page.getByTestId('open_orders-order-type-filter-take-profit').click();
    await panel().getByTestId('filtered-empty-state').waitFor({ timeout: 10_000 });
    await orderType.click();
    await app.page.getByTestId('open_orders-order-type-filter-limit').click();
    await panel().getByTestId('open_orders-side-filter-bids').click();
    await ordersTable().getByTestId('row-1').waitFor({ timeout: 10_000 });
    expect(await ordersTable().getByTestId('row-2').count()).toBe(0);
    await shotPanel('account-tables-filters.png');

    await ordersTable().getByTestId('cancel-all-orders-button').click();
    const modal = app.page.getByTestId('cancel-filtered-orders-modal');
    await modal.getByText('Cancel All limit buy / long ETH Orders').waitFor({ timeout: 5_000 });
    await modal.getByText("You're about to cancel all 2 limit buy / long ETH open orders, please confirm below").waitFor();
    await modal.getByTestId('confirm-cancel-all-orders-button').click();
    await expect.poll(async () => (await limits()).map((o) => Boolean(o.is_ask)), { timeout: 20_000 }).toEqual([true]);
    // A full success clears the filters: the sell shows, and cancel-all is the account-wide one again.
    await expect.poll(() => orderType.innerText(), { timeout: 10_000 }).toBe('Type');
    expect(await market.innerText()).toBe('Market');
    await ordersTable().getByTestId('row-0').waitFor({ timeout: 10_000 });
    await ordersTable().getByTestId('cancel-all-orders-button').click();
    await app.page.getByTestId('cancel-all-orders-modal').getByTestId('confirm-cancel-all-orders-button').click();
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(0);
  });
});

describe('the tabs of the trade page', () => {
  const currentMarketId = () =>
    app.page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { currentMarketId: number } } } }).__quorlinStream.app.getState()
          .currentMarketId,
    );

  test('the panel offers the histories; an order cancelled from its row shows in the order history with its column tooltips', async () => {
    const keys = await panel()
      .getByRole('tab')
      .evaluateAll((tabs) => tabs.map((el) => el.getAttribute('data-testid')));
    expect(keys.filter((k) => k !== 'tab-strategies')).toEqual([
      'tab-positions',
      'tab-assets',
      'tab-open_orders',
      'tab-twap',
      'tab-order_history',
      'tab-trade_history',
      'tab-funding_history',
    ]);
    await tab('assets').click();
    await panel().getByTestId('assets-table').waitFor({ timeout: 20_000 });
    await tab('funding_history').click();
    await panel().getByTestId('funding-history-empty').waitFor({ timeout: 20_000 });

    await tab('open_orders').click();
    const price = (Math.round(await bookMid()) * 0.9).toFixed(2);
    await app.placeLimit('buy', price, '0.0500');
    await ordersTable().getByTestId('row-0').waitFor({ timeout: 20_000 });
    const [order] = await limits();
    await ordersTable().getByTestId('row-0').getByTestId('cancel-order-button').click();
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(0);

    await tab('order_history').click();
    const history = panel().getByTestId('order-history-table');
    const row = history.getByTestId('row-0');
    await expect
      .poll(
        () =>
          row
            .getByTestId('row-0-cell-status')
            .innerText()
            .catch(() => ''),
        { timeout: 20_000 },
      )
      .toBe('Canceled');
    const [finished] = await app.inactiveOrders();
    expect(finished.order_id).toBe(order.order_id);
    expect(await figure(row.getByTestId('row-0-cell-price'))).toBe(Number(finished.price));
    expect(await row.getByTestId('row-0-cell-sideDisplayText').innerText()).toBe('Long');
    await shotPanel('account-tables-trade-tabs.png');

    await history.locator('th', { hasText: 'Price' }).locator('.qp-dotted').hover();
    await app.page.getByText('Price to trigger order').first().waitFor({ timeout: 5_000 });
    await history.locator('th', { hasText: 'Average' }).locator('.qp-dotted').hover();
    const average = app.page.getByText('Average filled price of order').first();
    await average.waitFor({ timeout: 5_000 });
    await expect
      .poll(() => average.evaluate((el) => getComputedStyle(el.closest('.q-tooltip') ?? el).opacity), { timeout: 5_000 })
      .toBe('1');
    await app.page.screenshot({ path: resolve(SHOTS, 'account-tables-order-history-tooltip.png') });
    await app.page.mouse.move(0, 0);
  });

  test('on another market, a click on the order row opens the order market and leaves the order alone', async () => {
    await tab('open_orders').click();
    const price = (Math.round(await bookMid()) * 0.9).toFixed(2);
    await app.placeLimit('buy', price, '0.0500');
    await ordersTable().getByTestId('row-0').waitFor({ timeout: 20_000 });
    await app.page.evaluate(() => {
      history.pushState({}, '', '/trade/ETH_USDC');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await expect.poll(currentMarketId, { timeout: 20_000 }).toBe(2048);
    const row = ordersTable().getByTestId('row-0');
    expect(await row.getByTestId('row-0-cell-market.symbol').innerText()).toBe('ETH');
    await row.getByTestId('row-0-cell-type').click();
    await expect.poll(() => new URL(app.page.url()).pathname, { timeout: 10_000 }).toBe('/trade/ETH');
    await expect.poll(currentMarketId, { timeout: 20_000 }).toBe(0);
    expect((await limits()).map((o) => Number(o.price))).toEqual([Number(price)]);

    await ordersTable().getByTestId('row-0').getByTestId('cancel-order-button').click();
    await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(0);
  });
});

describe('positions', () => {
  test('a market buy shows with live profit; half is closed from its row, then reversed, then closed with close-all', async () => {
    await tab('positions').click();
    await app.placeMarket('buy', '0.2000');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.2, 4);
    const row = positionsTable().getByTestId('row-0');
    await row.waitFor({ timeout: 20_000 });
    expect(await row.getByTestId('row-0-cell-sizeCoin').innerText()).toBe('0.2000');
    // Deep in collateral the exchange puts no liquidation price (0); the table says so rather than $0.
    expect(await exchangeLiquidationPrice()).toBe(0);
    expect(await row.getByTestId('position-liq-price').innerText()).toBe('N/A');
    expect(await row.getByTestId('position-sltp').innerText()).toBe('__ / __');
    // Profit follows the mark: pin it above the entry and read a gain.
    const entry = await app.entryPrice();
    await app.control(`/market/mark?market_id=0&price=${(entry + 10).toFixed(2)}`);
    try {
      await expect.poll(() => row.getByTestId('position-pnl').innerText(), { timeout: 15_000 }).toMatch(/^\$2\.00 \(/);
      expect(await row.getByTestId('position-pnl').getAttribute('class')).toContain('qp-up');
      await shotPanel('account-tables-positions.png');
    } finally {
      await app.control('/market/mark?market_id=0');
    }

    await row.getByTestId('close-position-button').click();
    await app.page.locator('#close-position-button').waitFor({ timeout: 10_000 });
    const size = app.page.getByTestId('order-size-input');
    await expect.poll(() => size.inputValue(), { timeout: 20_000 }).toBe('0.2000');
    await size.fill('0.1');
    expect(await size.inputValue()).toBe('0.1');
    await app.shot('account-tables-close-form.png');
    await app.page.locator('#close-position-button').click();
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.1, 4);
    await expect.poll(() => row.getByTestId('row-0-cell-sizeCoin').innerText(), { timeout: 20_000 }).toBe('0.1000');

    await placeForm().waitFor({ timeout: 10_000 });
    await row.getByTestId('reverse-position-button').click();
    const reverse = app.page.getByTestId('reverse-position-modal');
    await reverse.getByRole('button', { name: 'Go Short' }).click({ timeout: 10_000 });
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(-0.1, 4);

    // With the mark pinned above the entry the short loses: "profitable" finds nothing, "loss-making" finds it.
    await app.control(`/market/mark?market_id=0&price=${((await app.entryPrice()) + 20).toFixed(2)}`);
    await positionsTable().getByTestId('close-all-positions-button').click();
    const modal = app.page.getByTestId('close-all-positions-modal');
    try {
      await expect.poll(() => row.getByTestId('position-pnl').getAttribute('class'), { timeout: 15_000 }).toContain('qp-down');
      await modal.getByText('Close Profitable Positions').click();
      await modal.getByText("You don't have any positions with selected filters").waitFor({ timeout: 5_000 });
      expect(await modal.getByTestId('confirm-close-all-positions-button').isDisabled()).toBe(true);
      await modal.getByText('Close Loss-Making Positions').click();
      await modal.getByText(/close all your loss-making\s+positions/).waitFor({ timeout: 5_000 });
      await app.shot('account-tables-close-all.png');
    } finally {
      await app.control('/market/mark?market_id=0');
    }
    await modal.getByTestId('confirm-close-all-positions-button').click();
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBe(0);
    await panel().getByTestId('positions-empty').waitFor({ timeout: 20_000 });
    await modal.waitFor({ state: 'detached', timeout: 20_000 });
  });
});

describe('table choices', () => {
  test('a sort picked on a header and a column hidden from the column menu survive a reload', async () => {
    await tab('open_orders').click();
    const mid = Math.round(await bookMid());
    const [low, high] = [Number((mid * 0.8).toFixed(2)), Number((mid * 0.9).toFixed(2))];
    await app.placeLimit('buy', low.toFixed(2), '0.0500');
    await app.placeLimit('buy', high.toFixed(2), '0.0500');
    await ordersTable().getByTestId('row-1').waitFor({ timeout: 20_000 });
    const prices = async () => [
      await figure(ordersTable().getByTestId('row-0-cell-price')),
      await figure(ordersTable().getByTestId('row-1-cell-price')),
    ];
    const header = ordersTable().getByRole('button', { name: /^Price/ });
    await header.click(); // descending first
    await expect.poll(prices).toEqual([high, low]);
    await header.click();
    await expect.poll(prices).toEqual([low, high]);

    const filledHeader = () => ordersTable().locator('th', { hasText: 'Filled' });
    await panel().getByRole('button', { name: 'Toggle table column visibility' }).click();
    await app.page.getByTestId('column-toggle-filled').click();
    await expect.poll(() => filledHeader().count()).toBe(0);
    await app.page.keyboard.press('Escape');

    await app.page.reload();
    await tab('open_orders').click({ timeout: 30_000 });
    await ordersTable().getByTestId('row-1').waitFor({ timeout: 30_000 });
    await expect.poll(prices, { timeout: 10_000 }).toEqual([low, high]);
    expect(await filledHeader().count()).toBe(0);
    expect(await ordersTable().locator('th', { hasText: 'Amount' }).count()).toBe(1);
  });
});

describe('on a phone', () => {
  test('orders are cards whose chevron opens the rest of their fields', async () => {
    await app.page.setViewportSize({ width: 390, height: 844 });
    try {
      await tab('open_orders').click({ timeout: 20_000 });
      const card = panel().getByTestId('card-0');
      await card.waitFor({ timeout: 20_000 });
      expect(await card.getByText('Expires in').count()).toBe(0);
      await card.getByRole('button', { name: 'Expand' }).click();
      await card.getByText('Expires in').waitFor({ timeout: 5_000 });
      await panel().scrollIntoViewIfNeeded();
      await shotPanel('account-tables-mobile-orders.png');
    } finally {
      await app.page.setViewportSize({ width: 1280, height: 720 });
    }
  });
});

describe('an isolated position', () => {
  const marginOnExchange = async () => {
    const accountIndex = await app.page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
          .accountIndex,
    );
    const r = await fetch(`${app.exchange.origin}/api/v1/account?by=index&value=${accountIndex}`);
    const body = (await r.json()) as { accounts: { positions: { market_id: number; margin_mode: number; allocated_margin: string }[] }[] };
    const p = body.accounts[0].positions.find((x) => Number(x.market_id) === 0);
    return { mode: Number(p?.margin_mode ?? 0), allocated: Number(p?.allocated_margin ?? 0) };
  };

  test('margin is added to and taken from an isolated position from its row', async () => {
    // The mode changes only while the market holds no order: clear the ones earlier tests left.
    await tab('open_orders').click();
    if ((await limits()).length > 0) {
      await ordersTable().getByTestId('cancel-all-orders-button').click();
      await app.page.getByTestId('cancel-all-orders-modal').getByTestId('confirm-cancel-all-orders-button').click();
      await expect.poll(async () => (await limits()).length, { timeout: 20_000 }).toBe(0);
    }
    await tab('positions').click();
    await app.page.getByTestId('margin-mode-button').click();
    await app.page.getByTestId('margin-mode-isolated').click();
    await app.page.getByTestId('margin-mode-confirm').click();
    await expect.poll(async () => (await marginOnExchange()).mode, { timeout: 20_000 }).toBe(1);
    await app.placeMarket('buy', '0.2000');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.2, 4);
    const row = positionsTable().getByTestId('row-0');
    await expect.poll(() => row.getByTestId('position-margin-mode').innerText(), { timeout: 20_000 }).toBe('I');
    const start = (await marginOnExchange()).allocated;
    expect(start).toBeGreaterThan(0);
    await shotPanel('account-tables-isolated-position.png');

    await row.getByTestId('modify-margin-button').click();
    const modal = app.page.getByTestId('modify-margin-modal');
    await modal.getByText('Modify Margin').first().waitFor({ timeout: 5_000 });
    const confirm = modal.getByTestId('modify-margin-confirm');
    expect(await confirm.isDisabled()).toBe(true);
    // The max button fills in the amount the row above it shows.
    await modal.getByTestId('margin-max-button').click();
    const shown = (await modal.getByTestId('margin-max-available').innerText()).replace(/[$,]/g, '');
    expect(Number(await modal.getByTestId('margin-amount-input').inputValue())).toBe(Number(shown));
    // More than there is keeps confirm off.
    await modal.getByTestId('margin-amount-input').fill(String(Number(shown) * 2 + 1));
    expect(await confirm.isDisabled()).toBe(true);
    await modal.getByTestId('margin-amount-input').fill('5');
    await expect.poll(() => modal.getByTestId('margin-preview-margin').innerText()).toMatch(/→ \$[\d,]+\.\d\d$/);
    expect(await modal.getByTestId('margin-preview-leverage').innerText()).toMatch(/^\d+\.\d\dx → \d+\.\d\dx$/);
    await app.shot('account-tables-modify-margin.png');
    await confirm.click();
    await expect.poll(async () => (await marginOnExchange()).allocated, { timeout: 20_000 }).toBeCloseTo(start + 5, 4);
    await modal.waitFor({ state: 'detached', timeout: 10_000 });
    // The table shows the margin cut to cents.
    await expect
      .poll(async () => Number((await row.getByTestId('position-margin').innerText()).replace(/[$,]/g, '')), { timeout: 15_000 })
      .toBe(Math.floor((start + 5) * 100 + 1e-6) / 100);

    await row.getByTestId('modify-margin-button').click();
    await modal.getByTestId('margin-direction-subtract').click();
    await modal.getByTestId('margin-amount-input').fill('2.5');
    await modal.getByTestId('modify-margin-confirm').click();
    await expect.poll(async () => (await marginOnExchange()).allocated, { timeout: 20_000 }).toBeCloseTo(start + 2.5, 4);
  });

  test('on a phone the position is a card with close-all above it and its actions behind the chevron', async () => {
    expect(await app.position()).toBeCloseTo(0.2, 4);
    await app.page.setViewportSize({ width: 390, height: 844 });
    try {
      const card = panel().getByTestId('card-0');
      await card.waitFor({ timeout: 20_000 });
      await panel().getByTestId('close-all-positions-button').waitFor({ timeout: 5_000 });
      await card.getByTestId('close-position-button').waitFor({ timeout: 5_000 });
      await card.getByRole('button', { name: 'Expand' }).click();
      await card.getByRole('button', { name: 'Reverse Position' }).waitFor({ timeout: 5_000 });
      await card.getByTestId('position-margin-mode').waitFor({ timeout: 5_000 });
      await panel().scrollIntoViewIfNeeded();
      await shotPanel('account-tables-mobile-position.png');
    } finally {
      await app.page.setViewportSize({ width: 1280, height: 720 });
    }
  });

  test('close-all lists the position the exchange refused with its reason, and Try Again closes it', async () => {
    expect(await app.position()).toBeCloseTo(0.2, 4);
    await positionsTable().getByTestId('row-0').waitFor({ timeout: 20_000 });
    await app.control(`/tx/fail?code=21601&message=${encodeURIComponent('position is locked for settlement')}`);
    await positionsTable().getByTestId('close-all-positions-button').click();
    const modal = app.page.getByTestId('close-all-positions-modal');
    await modal.getByTestId('confirm-close-all-positions-button').click();
    const failed = modal.getByTestId('close-all-error-0');
    await failed.waitFor({ timeout: 20_000 });
    expect(await failed.innerText()).toMatch(/ETH[\s\S]*position is locked for settlement/);
    await modal.getByText("1 of your 1 positions couldn't be closed").waitFor();
    expect(await modal.getByTestId('confirm-close-all-positions-button').innerText()).toBe('Try Again');
    expect(await app.position()).toBeCloseTo(0.2, 4);
    await app.shot('account-tables-close-all-failed.png');
    await modal.getByTestId('confirm-close-all-positions-button').click();
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBe(0);
    await modal.waitFor({ state: 'detached', timeout: 20_000 });
    await app.page.getByText('Successfully closed all positions').first().waitFor({ timeout: 10_000 });
  });
});

describe('a liquidation', () => {
  test('an isolated long liquidated by a falling mark is listed with its risk figures and the positions behind its count', async () => {
    // The market is still in isolated mode from the tests above; a fresh long at 20x.
    await app.placeMarket('buy', '0.2000');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.2, 4);
    const liq = await exchangeLiquidationPrice();
    expect(liq).toBeGreaterThan(0);
    await app.control(`/market/mark?market_id=0&price=${(liq * 0.99).toFixed(2)}`);
    const accountIndex = await app.page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
          .accountIndex,
    );
    type Liquidation = {
      info: {
        positions: unknown[];
        risk_info_before: { isolated_risk_parameters: { market_id: number; total_account_value: string; initial_margin_req: string }[] };
        risk_info_after: { isolated_risk_parameters: { market_id: number; total_account_value: string }[] };
      };
    };
    // The page's own liquidations request carries the account's token; the check reuses it.
    let token = '';
    app.page.on('request', (r) => {
      if (r.url().includes('/api/v1/liquidations') && r.headers().authorization) token = r.headers().authorization;
    });
    const listed = async () => {
      const r = await fetch(`${app.exchange.origin}/api/v1/liquidations?account_index=${accountIndex}&limit=20`, {
        headers: { Authorization: token },
      });
      if (!r.ok) throw new Error(`liquidations: ${r.status} ${await r.text()}`);
      return ((await r.json()) as { liquidations?: Liquidation[] }).liquidations ?? [];
    };
    await app.page.getByRole('link', { name: 'Portfolio' }).first().click();
    await app.page.getByTestId('portfolio-page').waitFor({ timeout: 20_000 });
    const tables = app.page.getByTestId('portfolio-tables-panel');
    await tables.getByTestId('tab-liquidations').click();
    const table = tables.getByTestId('liquidations-table');
    await table.getByTestId('row-0').waitFor({ timeout: 30_000 });
    // The exchange may liquidate in steps: row 0 is one of its records, the one whose isolated
    // entry of the market (before) carries the TAV shown, cut down to the cent.
    const tav = table.getByTestId('row-0-cell-riskInfoBefore.total_account_value');
    const shown = Number((await tav.innerText()).replace(/[$,]/g, ''));
    const entryOf = (r: Liquidation) =>
      r.info.risk_info_before.isolated_risk_parameters.find((e) => Number(e.market_id) === 0 && Number(e.initial_margin_req) !== 0);
    const records = await listed();
    const record = records.find((r) => {
      const value = Number(entryOf(r)?.total_account_value);
      return shown <= value + 1e-9 && value - shown < 0.01;
    })!;
    expect(record, `TAV ${shown} among ${records.map((r) => entryOf(r)?.total_account_value).join(', ')}`).toBeDefined();
    await tav.locator('.qp-dotted').hover();
    const tip = app.page.getByText('Before Liquidation:');
    await tip.waitFor({ timeout: 10_000 });
    expect(await app.page.getByText('After Liquidation:').count()).toBeGreaterThan(0);
    await app.page.mouse.move(0, 0);

    const count = table.getByTestId('liquidation-positions-count').first();
    const shownCount = Number(await count.innerText());
    expect(shownCount).toBe(record.info.positions.filter((p) => Number((p as { position: string }).position) !== 0).length);
    await count.hover();
    const detail = app.page.getByTestId('liquidation-positions');
    await detail.waitFor({ timeout: 10_000 });
    await expect.poll(() => detail.locator('tbody tr').count(), { timeout: 5_000 }).toBe(shownCount);
    expect(await detail.innerText()).toContain('ETH');
    // Shot once the tooltip has faded in.
    await expect.poll(() => detail.evaluate((el) => getComputedStyle(el.closest('.q-tooltip')!).opacity), { timeout: 5_000 }).toBe('1');
    await app.page.screenshot({ path: resolve(SHOTS, 'account-tables-liquidation-positions.png') });
    await app.page.mouse.move(0, 0);

    await app.page.setViewportSize({ width: 390, height: 844 });
    try {
      const card = tables.getByTestId('liquidations-table').getByTestId('card-0');
      await card.waitFor({ timeout: 20_000 });
      expect(await card.getByText('MMR').count()).toBe(0);
      await card.getByRole('button', { name: 'Expand' }).click();
      await card.getByText('MMR').waitFor({ timeout: 5_000 });
      await tables.scrollIntoViewIfNeeded();
      await tables.screenshot({ path: resolve(SHOTS, 'portfolio-phone-liquidations.png') });
    } finally {
      await app.page.setViewportSize({ width: 1280, height: 720 });
    }
  }, 120_000);
});

import { describe, expect, test } from 'vitest';
import { buildLineRecords, settleOptimistic, type RecordInputs } from './lineRecords';
import { pillLeft, placeColumns, segmentsOf, type KlineLineOverlay } from './pillModel';

const order = (id: string, o: Partial<RecordInputs['orders'][number]> = {}) => ({
  order_id: id,
  type: 'limit',
  status: 'open',
  trigger_status: 'na',
  is_ask: false,
  price: 100,
  trigger_price: 0,
  initial_base_amount: 1,
  remaining_base_amount: 1,
  ...o,
});
const t = (k: string) => ({ pnl: 'PnL', limit: 'Limit', sl: 'SL', tp: 'TP', price: 'Price', liq_price: 'Liq. Price' })[k] ?? k;
const inputs = (over: Partial<RecordInputs> = {}): RecordInputs => ({
  market: { market_id: 0, price_decimals: 2, size_decimals: 2 },
  mark: 105,
  position: { position: 2, sign: 1, avg_entry_price: 100 },
  liq: 60,
  orders: [],
  hidePnl: false,
  canTrade: true,
  toggles: { showOrderLines: true, showPositionLine: true, showLiquidationLine: true, showMarkPriceChartLine: true },
  optimistic: null,
  t,
  ...over,
});
const noop = { cancel: () => {}, modify: () => {}, drag: () => {}, reverse: () => {}, close: () => {}, protect: () => {} };
const byId = (list: KlineLineOverlay[]) => Object.fromEntries(list.map((o) => [o.id, o]));

describe('second chart overlay records', () => {
  test('order, position, liquidation and mark rows with the main chart’s texts', () => {
    const sl = order('2', {
      type: 'stop-loss',
      status: 'pending',
      trigger_status: 'mark-price',
      is_ask: true,
      trigger_price: 90,
      initial_base_amount: 0,
      remaining_base_amount: 0,
    });
    const list = byId(buildLineRecords(inputs({ orders: [order('1'), sl] }), noop));
    expect(Object.keys(list)).toEqual(['position-0', 'liquidation-0', 'mark-price-0', 'order-1', 'order-2']);
    expect(list['order-1']).toMatchObject({ pill1: 'Limit 100.00', pill2: undefined, pill3: '1.00', orderStyle: 'limit' });
    // A position stop-loss: its loss first, then its own text, with the position's size.
    expect(list['order-2']).toMatchObject({ pill1: 'PnL -$20.00', pill2: 'SL Price < 90.00', pill3: '2.00', orderStyle: 'stop' });
    expect(list['position-0']).toMatchObject({ pill1: 'PnL $10.00', pill2: '2.00' });
    // The mark price has only its line and its axis label.
    expect([segmentsOf(list['mark-price-0']), list['mark-price-0'].actions]).toEqual([[], []]);
    expect(Object.keys(byId(buildLineRecords(inputs({ orders: [order('1')], canTrade: false }), noop)))).toEqual(['mark-price-0']);
  });

  test('a dropped order stays at its dropped price until the exchange’s price is within a tick', () => {
    const opt = { orderId: '1', price: 97.5 };
    expect(byId(buildLineRecords(inputs({ orders: [order('1')], optimistic: opt }), noop))['order-1'].price).toBe(97.5);
    expect(settleOptimistic(opt, [order('1')], 2)).toBe(opt);
    expect(settleOptimistic(opt, [order('1', { price: 97.504 })], 2)).toBeNull();
    expect(settleOptimistic(opt, [], 2)).toBeNull();
  });
});

describe('pill columns', () => {
  const row = (id: string, kind: KlineLineOverlay['kind'], style: 'stop' | 'limit' | undefined, width: number): KlineLineOverlay => ({
    id,
    kind,
    orderStyle: style,
    price: 1,
    lineColor: '',
    textColor: '',
    axisText: '',
    actions: [],
    actionHandlers: {},
    segmentHandlers: {},
    tooltips: {},
    pillWidth: width,
  });

  test('limit pills end together; a stop pill moves the edge; the position sits right of the column', () => {
    const limits = byId(
      placeColumns([row('a', 'order', 'limit', 80), row('b', 'order', 'limit', 120), row('p', 'position', undefined, 90)]),
    );
    expect([limits.a.pillX! + 80, limits.b.pillX! + 120]).toEqual([120, 120]);
    expect(limits.p.pillX).toBe(128);
    const mixed = byId(
      placeColumns([row('a', 'order', 'limit', 80), row('s', 'order', 'stop', 150), row('l', 'liquidation', undefined, 60)]),
    );
    expect([mixed.s.pillX, mixed.a.pillX, mixed.l.pillX]).toEqual([0, 70, 150]);
    expect(byId(placeColumns([row('p', 'position', undefined, 90)])).p.pillX).toBeUndefined();
  });

  test.each([
    ['an order row sits 64 px from the left', 'order', 1000, 64],
    ['on a narrow pane 40 px', 'order', 300, 40],
    ['the mark row ends 64 px from the right', 'mark', 1000, 836],
    ['the position row ends 40 % of the width from the right', 'position', 1000, 500],
  ] as const)('%s', (_, kind, width, left) => {
    expect(pillLeft({ kind }, 100, width)).toBe(left);
  });
});

describe('fill marks', () => {
  test('two sells and one buy in a bar: two circles, the sell one lowest; parents of TWAPs and unfilled orders left out', async () => {
    const { buildFillGroups } = await import('./fillGroups');
    const bar = Date.UTC(2026, 11, 18, 12, 0);
    const at = (minute: number) => (bar + minute * 60_000) / 1000;
    const orders = [
      { is_ask: true, filled_base_amount: '1', filled_quote_amount: '100', updated_at: at(1) },
      { is_ask: true, filled_base_amount: '3', filled_quote_amount: '330', updated_at: at(3) * 1000 },
      { is_ask: false, filled_base_amount: '0.5', filled_quote_amount: '50', updated_at: at(4) },
      { is_ask: false, filled_base_amount: '0', updated_at: at(4) },
      { type: 'twap', is_ask: false, filled_base_amount: '9', filled_quote_amount: '900', updated_at: at(4) },
      { is_ask: false, filled_base_amount: '1', filled_quote_amount: '100', updated_at: at(40) },
    ];
    const groups = buildFillGroups(
      orders,
      { market_id: 0, symbol: 'ETH', isSpot: false, sizeDecimals: 2, priceDecimals: 2 },
      '15',
      new Set([bar]),
    );
    expect(groups.map((g) => [g.sell, g.stack, g.text])).toEqual([
      [true, 0, 'Short  4.00 ETH at avg 107.50 (2 orders)'],
      [false, 1, 'Long  0.50 ETH at avg 100.00 (1 order)'],
    ]);
  });
});

test.each([
  [101, 100, '+1.00%'],
  [99.5, 100, '-0.50%'],
  [100, 100, '0.00%'],
  [100, 0, undefined],
])('crosshair change of %s against a close of %s', async (price, close, text) => {
  const { crosshairChange } = await import('./useCrosshairPrice');
  expect(crosshairChange(price, close)).toBe(text);
});

import { describe, expect, test } from 'vitest';
import { buildPositionRows } from './positionRows';
import { displayPrice, filterActiveOrders, type OrderFilters } from './orderRows';

const ETH = { market_id: 0, symbol: 'ETH', price_decimals: 2, size_decimals: 4 };
const BTC = { market_id: 1, symbol: 'BTC', price_decimals: 1, size_decimals: 5 };
const SPOT = { market_id: 2048, symbol: 'ETH/USDC', price_decimals: 2, size_decimals: 4, market_type: 'spot' };
const pos = (o: Record<string, unknown>) =>
  ({
    position: '1',
    sign: 1,
    avg_entry_price: '100',
    initial_margin_fraction: 1000,
    margin_mode: 0,
    allocated_margin: '0',
    total_funding_paid_out: '0',
    ...o,
  }) as never;

describe('position rows', () => {
  test.each([
    ['long in profit', { position: '2', sign: 1 }, 110, { sizeUsd: 220, unrealizedPnl: 20, unrealizedPnlPercentage: 100, margin: 22 }],
    ['short in profit', { position: '2', sign: -1 }, 90, { sizeUsd: 180, unrealizedPnl: 20, unrealizedPnlPercentage: 100 }],
    ['isolated keeps its allocated margin', { margin_mode: 1, allocated_margin: '37.5' }, 100, { margin: 37.5, unrealizedPnl: 0 }],
    // No mark yet: no profit shown rather than a loss of the whole entry value.
    ['no mark price', {}, undefined, { sizeUsd: null, unrealizedPnl: null, unrealizedPnlPercentage: null, margin: null, markPrice: null }],
  ])('%s', (_, fields, mark, expected) => {
    const [row] = buildPositionRows({ 0: pos(fields) }, { 0: ETH }, { 0: mark }, 'all');
    expect(row).toMatchObject(expected);
  });

  test('profit of a real-world-asset market is taken at its mid; its value stays at the mark', () => {
    const [row] = buildPositionRows({ 0: pos({}) }, { 0: ETH }, { 0: 110 }, 'all', { 0: 104 });
    expect(row).toMatchObject({ sizeUsd: 110, unrealizedPnl: 4 });
    // No mid yet: no profit rather than a loss of the whole entry value.
    expect(buildPositionRows({ 0: pos({}) }, { 0: ETH }, { 0: 110 }, 'all', { 0: 0 })[0].unrealizedPnl).toBeNull();
  });

  test.each([
    ['all', [0, 1]],
    ['asks', [1]],
    ['bids', [0]],
  ] as const)('side filter %s', (side, ids) => {
    const rows = buildPositionRows({ 0: pos({ sign: 1 }), 1: pos({ sign: -1 }), 5: pos({}) }, { 0: ETH, 1: BTC }, { 0: 1, 1: 1 }, side);
    // A position whose market record is unknown is left out.
    expect(rows.map((r) => r.marketId)).toEqual(ids);
  });
});

const order = (o: Record<string, unknown>) =>
  ({
    order_id: '1',
    type: 'limit',
    is_ask: false,
    price: 10,
    trigger_price: 0,
    initial_base_amount: 1,
    remaining_base_amount: 1,
    filled_base_amount: 0,
    filled_quote_amount: 0,
    order_expiry: 0,
    created_at: 5,
    status: 'open',
    reduce_only: false,
    ...o,
  }) as never;

describe('open-order rows', () => {
  test.each([
    ['limit', { type: 'limit', price: 10 }, 10],
    ['market has none', { type: 'market', price: 10 }, 0],
    ['stop-loss shows its trigger', { type: 'stop-loss', price: 10, trigger_price: 9 }, 9],
    ['stop-loss-limit shows its limit', { type: 'stop-loss-limit', price: 10, trigger_price: 9 }, 10],
    ['twap shows its average fill', { type: 'twap', filled_base_amount: 2, filled_quote_amount: 30 }, 15],
    ['twap with nothing filled', { type: 'twap' }, 0],
  ])('display price: %s', (_, o, expected) => {
    expect(displayPrice(order(o))).toBe(expected);
  });

  const book = {
    0: [order({ order_id: 'a', is_ask: true }), order({ order_id: 'b', type: 'twap' })],
    1: [order({ order_id: 'c', type: 'stop-loss' })],
    2048: [order({ order_id: 'd' })],
    9: [order({ order_id: 'gone' })],
  };
  const all: OrderFilters = { side: 'all', orderType: 'all', marketType: 'all' };
  test.each([
    ['no filter (unknown market dropped)', all, ['a', 'b', 'c', 'd']],
    ['asks', { ...all, side: 'asks' }, ['a']],
    ['bids', { ...all, side: 'bids' }, ['b', 'c', 'd']],
    ['order type', { ...all, orderType: 'twap' }, ['b']],
    ['one market', { ...all, marketId: 1 }, ['c']],
    ['spot only', { ...all, marketType: 'spot' }, ['d']],
    ['perps only', { ...all, marketType: 'perp' }, ['a', 'b', 'c']],
  ] as const)('%s', (_, filters, ids) => {
    const rows = filterActiveOrders(book, { 0: ETH, 1: BTC, 2048: SPOT }, filters);
    expect(rows.map((r) => r.order.order_id).sort()).toEqual(ids);
  });
});

describe('open-order rows kept between updates', () => {
  const parent = order({ order_id: 'p', initial_base_amount: 2 });
  const child = order({ order_id: 'c', type: 'take-profit', parent_order_id: 'p', initial_base_amount: 0 });
  const other = order({ order_id: 'o' });
  const all: OrderFilters = { side: 'all', orderType: 'all', marketType: 'all' };
  const byId = (rows: ReturnType<typeof filterActiveOrders>) => Object.fromEntries(rows.map((r) => [r.order.order_id, r]));

  test('an order whose inputs are the same objects keeps its row; a changed order, its parent or its position does not', () => {
    const memo = new WeakMap();
    const book = { 0: [parent, child], 1: [other] };
    const first = byId(filterActiveOrders(book, { 0: ETH, 1: BTC }, all, {}, memo));
    const same = byId(filterActiveOrders({ ...book }, { 0: ETH, 1: BTC }, all, {}, memo));
    expect(same.p).toBe(first.p);
    expect(same.c).toBe(first.c);

    // The parent changes: the child's shown size follows it, so the child's row is built again.
    const resized = order({ order_id: 'p', initial_base_amount: 3 });
    const next = byId(filterActiveOrders({ 0: [resized, child], 1: [other] }, { 0: ETH, 1: BTC }, all, {}, memo));
    expect(next.p).not.toBe(first.p);
    expect(next.c).not.toBe(first.c);
    expect(next.c.baseAmount).toBe(3);
    expect(next.o).toBe(first.o);

    // A new position in market 1 changes that market's margins.
    const withPosition = byId(
      filterActiveOrders({ 0: [resized, child], 1: [other] }, { 0: ETH, 1: BTC }, all, { 1: { position: '1' } }, memo),
    );
    expect(withPosition.o).not.toBe(first.o);
    expect(withPosition.p).toBe(next.p);
  });
});

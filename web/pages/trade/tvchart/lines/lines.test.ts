import { describe, expect, test } from 'vitest';
import { getOrderLineText, getSlTpExpectedPnl, lineQuantity, linePrice, shownOrders, type LineOrder } from './lineModel';
import { planOrderDrag, type DragEnv, type DragOrder } from './orderDrag';

const order = (o: Partial<DragOrder>): DragOrder => ({
  order_id: '7',
  market_index: 0,
  type: 'limit',
  status: 'open',
  trigger_status: 'na',
  is_ask: false,
  reduce_only: false,
  price: 100,
  trigger_price: 0,
  initial_base_amount: 1,
  remaining_base_amount: 1,
  parent_order_id: null,
  ...o,
});
const long = { position: 2, sign: 1, avg_entry_price: 100 };
const t = (k: string) => ({ pnl: 'PnL', limit: 'Limit', sl: 'SL', tp: 'TP', price: 'Price' })[k] ?? k;
const text = (o: LineOrder, pnl: number | null, hidePnl = false) =>
  getOrderLineText(o, pnl, { t, priceDecimals: 2, hidePnl, isMobile: false });

describe('line model', () => {
  test('which orders get a line, and where', () => {
    const list = [
      order({ order_id: '1' }),
      order({ order_id: '2', type: 'market' }),
      order({ order_id: '3', status: 'filled' }),
      order({ order_id: '4', type: 'stop-loss-limit', status: 'pending', trigger_status: 'mark-price', price: 89, trigger_price: 90 }),
      order({ order_id: '5', type: 'take-profit-limit', status: 'open', price: 111, trigger_price: 110 }),
    ];
    expect(shownOrders(list).map((o) => [o.order_id, linePrice(o)])).toEqual([
      ['1', 100],
      ['4', 90],
      ['5', 111],
    ]);
  });

  test.each([
    ['own remaining size', order({ remaining_base_amount: 0.4 }), long, 0.4],
    ['a position tie follows the position', order({ type: 'stop-loss', remaining_base_amount: 0, trigger_status: 'mark-price' }), long, 2],
    ['a position tie without a position', order({ type: 'stop-loss', remaining_base_amount: 0, trigger_status: 'mark-price' }), null, 0],
    [
      'a child takes its resting parent’s remaining size',
      order({ type: 'take-profit', remaining_base_amount: 0, trigger_status: 'parent-order', parent_order_id: '1' }),
      null,
      0.75,
    ],
    [
      'a child whose parent is gone',
      order({ type: 'take-profit', remaining_base_amount: 0, trigger_status: 'parent-order', parent_order_id: '9' }),
      null,
      0,
    ],
  ])('quantity: %s', (_, o, position, expected) => {
    const parent = order({ order_id: '1', remaining_base_amount: 0.75 });
    expect(lineQuantity(o, position, [parent, o])).toBe(expected);
  });

  test('texts: sign by side and kind, profit first, hidden profit', () => {
    const sellSl = order({
      type: 'stop-loss',
      is_ask: true,
      status: 'pending',
      trigger_status: 'mark-price',
      trigger_price: 90,
      price: 89,
      remaining_base_amount: 0,
    });
    const pnl = getSlTpExpectedPnl(sellSl, lineQuantity(sellSl, long, []), long, []);
    expect(pnl).toBe(-20);
    expect(text(sellSl, pnl)).toBe('PnL -$20.00 · SL Price < 90.00');
    expect(text(sellSl, pnl, true)).toBe('PnL *** · SL Price < 90.00');
    expect(text(order({ type: 'take-profit', is_ask: true, status: 'pending', trigger_price: 120 }), null)).toBe('TP Price > 120.00');
    expect(text(order({ type: 'stop-loss', is_ask: false, status: 'pending', trigger_price: 120 }), null)).toBe('SL Price > 120.00');
    expect(text(order({ price: 101.5 }), 5)).toBe('Limit 101.50');
    // A take-profit on a resting buy is measured from the parent's price, not the position.
    const parent = order({ order_id: '1', price: 95 });
    const child = order({
      type: 'take-profit',
      is_ask: true,
      status: 'pending',
      trigger_status: 'parent-order',
      parent_order_id: '1',
      trigger_price: 105,
      remaining_base_amount: 0.5,
    });
    expect(getSlTpExpectedPnl(child, 0.5, long, [parent, child])).toBe(5);
    expect(getSlTpExpectedPnl(child, 0, long, [parent, child])).toBeNull();
  });
});

describe('dragging an order line', () => {
  const market = { market_id: 0, size_decimals: 2, price_decimals: 2, min_base_amount: 0.01, min_quote_amount: 1, order_quote_limit: 1e9 };
  const env = (over: Partial<DragEnv['context']> = {}, far = false): DragEnv => ({
    market,
    maxSlTpSlippage: 1,
    farFromMark: () => far,
    context: {
      markPrice: 100,
      liquidationPrice: 60,
      parent: null,
      position: { position: 2 },
      isPerp: true,
      initialMarginFraction: 1000,
      availableMargin: 1e9,
      ...over,
    },
  });

  test.each([
    [
      'a limit order moves with its untouched size, so a partly filled order keeps what is left',
      order({ initial_base_amount: 5, remaining_base_amount: 2 }),
      97,
      env(),
      { kind: 'send', request: { marketId: 0, orderId: '7', baseAmount: 500, price: 9700, triggerPrice: 0 } },
    ],
    [
      'a limit price past the protection goes back',
      order({}),
      130,
      env({}, true),
      { kind: 'back', error: 'modify_order_far_from_mark_price_warning' },
    ],
    [
      'a long position’s stop-loss above the mark goes back',
      order({
        type: 'stop-loss-limit',
        is_ask: true,
        status: 'pending',
        trigger_status: 'mark-price',
        trigger_price: 90,
        price: 89,
        initial_base_amount: 0,
        remaining_base_amount: 0,
      }),
      105,
      env(),
      { kind: 'back', error: 'sl_trigger_price_below_mark_price' },
    ],
    [
      'a stop-loss below the liquidation price still goes, with its warning',
      order({
        type: 'stop-loss',
        is_ask: true,
        status: 'pending',
        trigger_status: 'mark-price',
        trigger_price: 90,
        price: 89.1,
        initial_base_amount: 0,
        remaining_base_amount: 0,
      }),
      50,
      env(),
      {
        kind: 'send',
        request: { marketId: 0, orderId: '7', baseAmount: 0, price: 4950, triggerPrice: 5000 },
        warning: 'sl_trigger_price_below_liq_price',
      },
    ],
    [
      'a take-profit limit keeps its distance between trigger and price',
      order({
        type: 'take-profit-limit',
        is_ask: true,
        status: 'pending',
        trigger_status: 'mark-price',
        trigger_price: 100,
        price: 99,
        initial_base_amount: 0,
        remaining_base_amount: 0,
      }),
      110,
      env({ markPrice: 95 }),
      { kind: 'send', request: { marketId: 0, orderId: '7', baseAmount: 0, price: 10890, triggerPrice: 11000 } },
    ],
    [
      'a take-profit dragged below the mark goes back',
      order({
        type: 'take-profit',
        is_ask: true,
        status: 'pending',
        trigger_status: 'mark-price',
        trigger_price: 120,
        initial_base_amount: 0,
      }),
      90,
      env(),
      { kind: 'back', error: 'tp_trigger_price_above_mark_price' },
    ],
    [
      'a trigger order without a mark price stays',
      order({ type: 'take-profit', status: 'pending', trigger_price: 120 }),
      125,
      env({ markPrice: 0 }),
      { kind: 'back' },
    ],
    ['a price of 0 or below goes back', order({}), 0, env(), { kind: 'back' }],
  ])('%s', (_, o, price, e, expected) => {
    expect(planOrderDrag(o, price, e)).toEqual(expected);
  });
});

describe('"+ TP" and "+ SL" handles', async () => {
  const { planHandleDrop, priceAtY, yOfPrice } = await import('./slTpHandle');
  const drop = (isSL: boolean, price: number, sign = 1) =>
    planHandleDrop({
      isSL,
      price,
      accountIndex: 5,
      market: { market_id: 0, price_decimals: 2 },
      position: { sign, position: 2 },
      mark: 100,
      liq: 80,
      maxSlTpSlippage: 1,
      existing: null,
      t: (k, p) => (k.includes('liq') ? `${k} ${String(p?.price)}` : k),
      now: 1_800_000_000_000,
    });

  test('a long position: a stop-loss above the mark is refused; below the liquidation price it warns and still goes', () => {
    expect(drop(true, 105)).toEqual({ error: 'sl_trigger_price_below_mark_price' });
    const below = drop(true, 75);
    expect('warning' in below && below.warning).toBe('sl_price_below_liq_price $80.00');
    // A limit tie 1 % under its trigger, sent as one create.
    expect('ops' in below && [below.ops.length, below.ops[0].type, below.limitPrice]).toEqual([1, 'create', 74.25]);
  });

  test('a short position’s take-profit below the mark goes with its limit 1 % above', () => {
    const tp = drop(false, 90, -1);
    expect('ops' in tp && [tp.ops[0].type, tp.limitPrice, tp.trigger]).toEqual(['create', 90.9, 90]);
    expect(drop(false, 110, -1)).toEqual({ error: 'tp_trigger_price_below_mark_price' });
  });

  test('price and screen height convert both ways over the pane', () => {
    const range = { from: 90, to: 110 };
    expect(priceAtY(150, 50, 200, range)).toBe(100);
    expect(yOfPrice(priceAtY(77, 50, 200, range), 50, 200, range)).toBeCloseTo(77, 9);
  });
});

import { describe, expect, test } from 'vitest';
import { childSlTpByParent, displaySize, orderMargin, triggerCondition } from './orderFigures';

const order = (o: Record<string, unknown>) =>
  ({
    order_id: '1',
    type: 'limit',
    is_ask: false,
    price: 100,
    trigger_price: 90,
    initial_base_amount: 2,
    remaining_base_amount: 1.5,
    filled_base_amount: 0,
    filled_quote_amount: 0,
    reduce_only: false,
    status: 'open',
    trigger_status: 'na',
    parent_order_id: 0,
    ...o,
  }) as never;
const perp = { default_initial_margin_fraction: 1000 };

describe('order figures', () => {
  test.each([
    ['its own size', {}, undefined, undefined, 2],
    [
      'a position-tied trigger takes the position',
      { initial_base_amount: 0, trigger_status: 'mark-price' },
      { position: -3 },
      undefined,
      3,
    ],
    [
      'a child takes its parent',
      { initial_base_amount: 0, trigger_status: 'parent-order' },
      undefined,
      order({ initial_base_amount: 5 }),
      5,
    ],
    ['nothing to go by', { initial_base_amount: 0 }, undefined, undefined, 0],
  ])('size: %s', (_, o, position, parent, expected) => expect(displaySize(order(o), position as never, parent)).toBe(expected));

  test.each([
    ['a limit at the market default', {}, perp, undefined, 15],
    ["the position's own fraction wins", {}, perp, { position: 1, initial_margin_fraction: 2000 }, 30],
    ['a stop-loss-limit holds margin', { type: 'stop-loss-limit' }, perp, undefined, 15],
    ['reduce-only holds none', { reduce_only: true }, perp, undefined, null],
    ['a market trigger holds none', { type: 'stop-loss' }, perp, undefined, null],
    ['spot holds none', {}, { market_type: 'spot' }, undefined, null],
  ])('margin: %s', (_, o, market, position, expected) => expect(orderMargin(order(o), market, position as never)).toBe(expected));

  test.each([
    ['a stop that sells waits for the price to fall', { type: 'stop-loss', is_ask: true }, 'price_below_trigger_price'],
    ['a stop that buys waits for it to rise', { type: 'stop-loss', is_ask: false }, 'price_above_trigger_price'],
    ['a take-profit that sells waits for it to rise', { type: 'take-profit', is_ask: true }, 'price_above_trigger_price'],
    [
      'a take-profit that buys waits for it to fall',
      { type: 'take-profit-limit', is_ask: false, status: 'pending' },
      'price_below_trigger_price',
    ],
    ['an open stop-limit has triggered', { type: 'stop-loss-limit', status: 'open' }, 'triggered'],
    ['a limit has no condition', {}, null],
  ])('trigger: %s', (_, o, key) => expect(triggerCondition(order(o))?.key ?? null).toBe(key));

  test('children are found by their parent id; orders without a parent are not children', () => {
    const map = childSlTpByParent([
      order({ order_id: '7', type: 'take-profit-limit', parent_order_id: '5' }),
      order({ order_id: '8', type: 'stop-loss', parent_order_id: 5 }),
      order({ order_id: '9', type: 'stop-loss', parent_order_id: 0 }),
      order({ order_id: '10', type: 'limit', parent_order_id: 5 }),
    ]);
    expect([map.get('5')?.tp?.order_id, map.get('5')?.sl?.order_id]).toEqual(['7', '8']);
    expect(map.size).toBe(1);
  });
});

import { describe, expect, it } from 'vitest';
import { positionSlTp } from './slTpOrders';

const order = (type: string, size: number, triggerStatus = 'mark-price') =>
  ({ type, initial_base_amount: size, trigger_status: triggerStatus, trigger_price: 1 }) as never;

describe("a position's take-profit and stop-loss", () => {
  it.each([
    ['none at all', [], { tp: false, sl: false, any: false }],
    ['tied market and limit triggers', [order('take-profit', 0), order('stop-loss-limit', 0)], { tp: true, sl: true, any: true }],
    ["a sized trigger is not the position's own", [order('take-profit', 0.5)], { tp: false, sl: false, any: true }],
    ['a trigger on another status is not tied', [order('stop-loss', 0, 'waiting')], { tp: false, sl: false, any: true }],
    ['limits do not count', [order('limit', 0)], { tp: false, sl: false, any: false }],
  ])('%s', (_, orders, expected) => {
    const got = positionSlTp(orders as never);
    expect({ tp: !!got.tp, sl: !!got.sl, any: got.any }).toEqual(expected);
  });
});

import { describe, expect, test } from 'vitest';
import { nextOnGrid, timeLeft, twapProgress } from './twapRows';

const twap = (o: Record<string, number>) =>
  ({
    type: 'twap',
    status: 'open',
    is_ask: false,
    price: 0,
    trigger_price: 0,
    remaining_base_amount: 0,
    filled_quote_amount: 0,
    reduce_only: false,
    created_at: 1000,
    updated_at: 1000,
    order_expiry: 1000_000 + 300_000,
    initial_base_amount: 1,
    filled_base_amount: 0,
    ...o,
  }) as never;

describe('time-weighted progress', () => {
  test.each([
    ['five minutes plan eleven slices', {}, { total: 11, filled: 0, nextSubOrder: 1_030_000 }],
    ['the size caps the slices at one unit each', { initial_base_amount: 0.0003 }, { total: 3 }],
    [
      'filled sub-orders count whole slices',
      { initial_base_amount: 1.1, filled_base_amount: 0.25, updated_at: 1060 },
      { total: 11, filled: 2, nextSubOrder: 1_090_000 },
    ],
    // Nothing left to send: no next sub-order and no ticking.
    ['all filled', { initial_base_amount: 1.1, filled_base_amount: 1.1 }, { filled: 11, nextSubOrder: null }],
  ])('%s', (_, o, expected) => {
    expect(twapProgress(twap(o), 4)).toMatchObject(expected);
  });

  test.each([
    [40_000, 30_000, 40_000],
    [30_000, 30_000, 30_000],
    [10_000, 31_000, 40_000],
    [10_000, 70_000, 70_000],
  ])('next on the grid from %i at %i is %i', (next, now, expected) => {
    expect(nextOnGrid(next, now)).toBe(expected);
  });
});

test.each([
  [-1, { key: 'expired' }],
  [59_999, { key: 'count_seconds_short', count: 59 }],
  [60_000, { key: 'count_minutes_short', count: 1, rest: undefined }],
  [303_500, { key: 'count_minutes_short', count: 5, rest: { key: 'count_seconds_short', count: 3 } }],
  [7_800_000, { key: 'count_hours_short', count: 2, rest: { key: 'count_minutes_short', count: 10 } }],
  [3 * 86_400_000 + 5, { key: 'count_days_short', count: 3 }],
])('time left %i ms', (ms, expected) => {
  expect(timeLeft(ms)).toEqual(expected);
});

import { describe, expect, test } from 'vitest';
import { closeAllErrorRows, closeAllSucceeded, pairResults } from './closeAllErrorRows';

const t = (k: string) => `t:${k}`;
const pos = (market_id: number, sign = 1) => ({
  market_id,
  sign,
  position: 1,
  avg_entry_price: 100,
  initial_margin_fraction: 500,
  margin_mode: 0,
  allocated_margin: 0,
});
const confirmed = (orderId: string) => ({ hash: 'h', status: 3, event_info: `{"to":{"i":${orderId}}}` });
const cancelled = (order_id: string, status: string) =>
  ({ order_id, status, type: 'market', is_ask: true, time_in_force: 'immediate-or-cancel' }) as never;

describe('close-all error rows', () => {
  test('a refusal keeps its message; an empty message reads as the unknown error', () => {
    const attempt = pairResults([new Error('not enough margin'), new Error('')], [0, 1]);
    const rows = closeAllErrorRows(attempt, { 0: pos(0), 1: pos(1, -1) }, {}, t);
    expect(rows.map((r) => [r.marketId, r.reason, r.isLong])).toEqual([
      [0, 'not enough margin', true],
      [1, 't:close_all_positions_unknown_error', false],
    ]);
  });

  test('an accepted order that was cancelled shows its cancel reason, found by its exact id', () => {
    const big = '9223372036854775807';
    const attempt = pairResults([confirmed(big)], [2]);
    // An id past 2^53 must not be rounded onto another order's id.
    const orders = {
      2: [cancelled('9223372036854775806', 'canceled-margin-not-allowed'), cancelled(big, 'canceled-not-enough-liquidity')],
    };
    const [row] = closeAllErrorRows(attempt, { 2: pos(2) }, orders, t);
    expect(row.reason).toBe('t:order_status_canceled_not_enough_liquidity_description');
  });

  test('no row for a closed position, a filled order, or an order not in the store yet', () => {
    const attempt = pairResults([new Error('refused'), confirmed('7'), confirmed('8')], [0, 1, 2]);
    const rows = closeAllErrorRows(attempt, { 1: pos(1), 2: pos(2) }, { 1: [cancelled('7', 'filled')] }, t);
    expect(rows).toEqual([]);
  });

  test('success waits for every answer and for the stream to remove the positions', () => {
    const attempt = pairResults([confirmed('1'), confirmed('2')], [0, 1]);
    expect(closeAllSucceeded(attempt, 2, [], {})).toBe(true);
    expect(closeAllSucceeded(attempt, 2, [], { 1: pos(1) })).toBe(false);
    expect(closeAllSucceeded(attempt.slice(0, 1), 2, [], {})).toBe(false);
    expect(closeAllSucceeded(attempt, 2, [{}], {})).toBe(false);
    expect(closeAllSucceeded([], 0, [], {})).toBe(false);
  });
});

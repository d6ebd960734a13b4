import { describe, expect, test } from 'vitest';
import { nextWithdrawCursor } from '../../../stream/history/accountHistoryQueries';
import { paymentClass } from './FundingHistoryTable';
import { cancelReasonKey } from './OrderStatusCell';
import { feeCents } from './cells';

describe('history cells', () => {
  test.each([
    [-0.01, true, 'qp-up'],
    [0.01, true, 'qp-down'],
    [0.01, false, 'qp-up'],
    [0, true, undefined],
  ])('a rate of %s on a long=%s position colours the payment %s', (rate, isLong, cls) => {
    expect(paymentClass(rate, isLong)).toBe(cls);
  });

  test('not-enough-liquidity cancels explain by time in force and side', () => {
    expect(cancelReasonKey('canceled-not-enough-liquidity', { time_in_force: 'good-till-time' })).toBe(
      'order_status_canceled_not_enough_liquidity_description',
    );
    expect(cancelReasonKey('canceled-not-enough-liquidity', { time_in_force: 'immediate-or-cancel', is_ask: false })).toBe(
      'order_status_canceled_not_enough_liquidity_ioc_bid_description',
    );
    expect(cancelReasonKey('canceled-not-enough-liquidity', { time_in_force: 'immediate-or-cancel', is_ask: true })).toBe(
      'order_status_canceled_not_enough_liquidity_ioc_ask_description',
    );
    expect(cancelReasonKey('filled', {})).toBeUndefined();
  });

  test.each([
    [1.239, '1.23'],
    [0.29, '0.29'],
    [1.15, '1.15'],
    [2.01, '2.01'],
    [0.019, '0.01'],
    [123456.789, '123456.78'],
  ])('a fee of %s reads %s: cut down to the cent, never a cent below', (fee, text) => {
    expect(feeCents(fee)).toBe(text);
  });

  test('a withdrawal cursor of index -1 ends the listing; an unreadable one too', () => {
    expect(nextWithdrawCursor(btoa(JSON.stringify({ index: -1, index2: -1 })))).toBeUndefined();
    const more = btoa(JSON.stringify({ index: 7, index2: -1 }));
    expect(nextWithdrawCursor(more)).toBe(more);
    expect(nextWithdrawCursor('not base64 json')).toBeUndefined();
    expect(nextWithdrawCursor('')).toBeUndefined();
  });
});

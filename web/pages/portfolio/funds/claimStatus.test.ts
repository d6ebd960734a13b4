import { describe, expect, test } from 'vitest';
import { claimStatuses } from './claimStatus';

const rec = (asset_id: number, amount: string, status = 'claimable') => ({ asset_id, amount, status });

describe('claim statuses', () => {
  test('the pending balance covers claimable records in page order, per asset; the rest are settled', () => {
    const records = [rec(3, '60'), rec(3, '50'), rec(1, '2'), rec(3, '10', 'completed'), rec(3, '40')];
    // 100 USDC pending: 60 fits, 60 + 50 does not, and neither does 60 + 50 + 40 (the running sum keeps growing).
    expect(claimStatuses(records, { 3: '100', 1: '2' }, 'completed')).toEqual([
      'claimable',
      'completed',
      'claimable',
      'completed',
      'completed',
    ]);
  });

  test.each([
    ['an amount of 0', [rec(3, '0')], { 3: '5' }],
    ['no pending balance of the asset', [rec(3, '1')], { 1: '5' }],
  ])('%s is refunded in the deposits table', (_name, records, pending) => {
    expect(claimStatuses(records, pending, 'refunded')).toEqual(['refunded']);
  });

  test('while the pending balance is unknown every record keeps its status', () => {
    expect(claimStatuses([rec(3, '1'), rec(3, '2', 'completed')], undefined, 'refunded')).toEqual(['claimable', 'completed']);
  });

  test.each([
    [['40', '60'], '100'],
    [['0.1', '0.2'], '0.3'],
    [['0.7', '0.1', '0.2'], '1'],
  ])('claimable %j summing exactly to the pending %s all stay claimable', (amounts, pending) => {
    expect(
      claimStatuses(
        amounts.map((a) => rec(3, a)),
        { 3: pending },
        'refunded',
      ),
    ).toEqual(amounts.map(() => 'claimable'));
  });
});

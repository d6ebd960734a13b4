import { describe, expect, test } from 'vitest';
import type { BridgeRecord } from '../bridge/bridgeRecords';
import { bridgeArrival, classicDepositTracking } from './depositTracking';

const NOW = 1_800_000_000_000;
const record = (status: string, created_at = NOW / 1000 - 60): BridgeRecord =>
  ({
    id: 1,
    source: 'Base',
    source_chain_id: '8453',
    amount: 10,
    intent_address: '0xaa',
    status,
    description: '',
    created_at,
    updated_at: created_at,
    is_external_deposit: true,
  }) as BridgeRecord;

describe('classicDepositTracking', () => {
  test.each([
    ['no records', [], 'exists', { hasCompletedDeposit: false, hasPendingDeposit: false, shouldCreateAccount: false, hasNoDeposits: true }],
    [
      'a waiting intent',
      [record('pending')],
      'exists',
      { hasCompletedDeposit: false, hasPendingDeposit: true, shouldCreateAccount: false, hasNoDeposits: false },
    ],
    [
      'bridging',
      [record('bridging')],
      'exists',
      { hasCompletedDeposit: false, hasPendingDeposit: true, shouldCreateAccount: true, hasNoDeposits: false },
    ],
    [
      'completed',
      [record('completed'), record('pending')],
      'exists',
      { hasCompletedDeposit: true, hasPendingDeposit: false, shouldCreateAccount: true, hasNoDeposits: false },
    ],
    [
      'a contract deposit followed',
      [],
      'creating',
      { hasCompletedDeposit: true, hasPendingDeposit: false, shouldCreateAccount: false, hasNoDeposits: false },
    ],
    [
      'a contract deposit done',
      [],
      'completed',
      { hasCompletedDeposit: false, hasPendingDeposit: false, shouldCreateAccount: true, hasNoDeposits: true },
    ],
  ] as const)('%s', (_name, bridges, watch, expected) => {
    expect(classicDepositTracking([...bridges], false, watch)).toEqual({ ...expected, isLoading: false });
  });
});

describe('bridgeArrival', () => {
  test.each([
    ['a fresh completion with an account', record('completed'), null, true, 'announce'],
    ['a fresh completion without an account', record('completed'), null, false, 'remember'],
    ['already remembered', record('completed'), String(NOW / 1000 - 60), true, 'none'],
    ['older than 2 hours', record('completed', NOW / 1000 - 7_201), null, true, 'none'],
    ['exactly 2 hours old', record('completed', NOW / 1000 - 7_200), null, true, 'announce'],
    ['still bridging', record('bridging'), null, true, 'none'],
    ['nothing', undefined, null, true, 'none'],
  ] as const)('%s', (_name, first, last, exists, expected) => expect(bridgeArrival(first, last, NOW, exists)).toBe(expected));
});

import { describe, expect, test } from 'vitest';
import {
  ARRIVED_DESCRIPTION,
  belowBridgeMinimum,
  latestBridges,
  ongoingSummary,
  recordForAddressScreen,
  toMicroUsdc,
  type BridgeRecord,
} from './bridgeRecords';

const record = (over: Partial<BridgeRecord>): BridgeRecord =>
  ({
    id: 1,
    source: 'Arbitrum One',
    source_chain_id: '42161',
    amount: 0,
    intent_address: '0xaa',
    status: 'pending',
    description: 'waiting',
    created_at: 100,
    updated_at: 100,
    is_external_deposit: true,
    ...over,
  }) as BridgeRecord;

describe('latestBridges', () => {
  test('keeps one Solana record per address and amount, first, and every other chain twice', () => {
    const list = latestBridges([
      record({ id: 1, source_chain_id: '101', updated_at: 10 }),
      record({ id: 2, source_chain_id: '42161', updated_at: 40 }),
      record({ id: 3, source_chain_id: '101', updated_at: 30 }),
      record({ id: 4, source_chain_id: '42161', updated_at: 20 }),
      record({ id: 5, source_chain_id: '101', updated_at: 5, amount: 7 }),
    ]);
    expect(list.map((r) => r.id)).toEqual([3, 5, 2, 4]);
  });

  test('a pending record with an amount reads as bridging; with "0" it keeps waiting', () => {
    const [waiting] = latestBridges([record({ amount: 0 })]);
    expect(waiting.status).toBe('pending');
    expect(waiting.description).toBe('waiting');
    const [arrived] = latestBridges([record({ amount: 3 })]);
    expect(arrived).toMatchObject({ status: 'bridging', description: ARRIVED_DESCRIPTION });
    expect(belowBridgeMinimum(arrived)).toBe(true);
    expect(belowBridgeMinimum(record({ amount: 5 }))).toBe(false);
    expect(belowBridgeMinimum(waiting)).toBe(false);
  });
});

test.each([
  [undefined, '0'],
  ['', '0'],
  ['25.5', '25500000'],
  ['1.0000005', '1000001'],
  ['1.0000004', '1000000'],
])('intent amount %s is %s micro-USDC', (amount, micro) => expect(toMicroUsdc(amount)).toBe(micro));

describe('ongoingSummary', () => {
  const records = (n: number, status = 'pending') => Array.from({ length: n }, (_, i) => record({ id: i, status }));
  test.each([
    [0, false, 'none'],
    [1, false, 'list'],
    [1, true, 'list'],
    [2, true, 'dots'],
    [3, false, 'dots'],
  ])('%i records, following an Ethereum deposit %s: %s', (n, following, kind) =>
    expect(ongoingSummary(records(n), following).kind).toBe(kind),
  );

  test('12 records give 10 dots, the Ethereum deposit first, completed ones green', () => {
    const list = [record({ status: 'completed' }), ...records(11)];
    const summary = ongoingSummary(list, true);
    expect(summary.kind === 'dots' && summary.dots).toEqual(['orange', 'green', ...Array(9).fill('orange')]);
    const plain = ongoingSummary(records(12), false);
    expect(plain.kind === 'dots' && plain.dots.length).toBe(10);
  });
});

test('the address screen waits for a list fetched after it opened', () => {
  const older = [record({ source_chain_id: '8453', intent_address: '0xold' })];
  expect(recordForAddressScreen(older, 1_000, 1_000, 8453)).toEqual({ loading: true });
  expect(recordForAddressScreen(undefined, 2_000, 1_000, 8453)).toEqual({ loading: true });
  expect(recordForAddressScreen(older, 1_001, 1_000, 8453)).toEqual({ loading: false, record: older[0] });
  expect(recordForAddressScreen(older, 1_001, 1_000, 42161)).toEqual({ loading: false, record: undefined });
});

test('the address screen keeps the intent it asked for, even once an older one of the chain receives funds and sorts first', () => {
  const asked = record({ source_chain_id: '8453', intent_address: '0xnew', updated_at: 100 });
  const older = record({ source_chain_id: '8453', intent_address: '0xold', amount: 7, updated_at: 200 });
  const list = latestBridges([asked, older]);
  expect(list[0].intent_address).toBe('0xold');
  expect(recordForAddressScreen(list, 2, 1, 8453, '0xnew').record?.intent_address).toBe('0xnew');
  // Of another chain, or dropped by the service: not shown as if it were this one.
  expect(recordForAddressScreen(list, 2, 1, 42161, '0xnew').record).toBeUndefined();
  expect(recordForAddressScreen([older], 2, 1, 8453, '0xnew').record).toBeUndefined();
});

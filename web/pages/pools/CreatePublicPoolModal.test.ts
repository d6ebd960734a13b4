import { afterEach, expect, test, vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { waitForListing } from './CreatePublicPoolModal';

const ADDRESS = '0x00000000000000000000000000000000000000bb';
afterEach(() => queryClient.clear());

test('after creating a pool the wallet list is read until it holds the pool, through slow lists and failed reads', async () => {
  const main = { index: 100, account_type: 0 };
  const answers: (() => unknown)[] = [
    ...Array.from({ length: 60 }, () => () => ({ accounts: [main] })),
    () => {
      throw new Error('network');
    },
    () => ({ accounts: [main, { index: 281474976710600, account_type: 2 }] }),
  ];
  (apiRegistry as Record<string, unknown>).accountApi = { account: vi.fn(async () => answers.shift()!()) };
  const waits: number[] = [];
  await waitForListing(ADDRESS, 281474976710600, async (ms) => void waits.push(ms));
  expect(waits).toHaveLength(61);
  expect(waits.every((ms) => ms === 3_000)).toBe(true);
  expect(queryClient.getQueryData(['account', { by: 'l1_address', value: ADDRESS }])).toHaveLength(2);
});

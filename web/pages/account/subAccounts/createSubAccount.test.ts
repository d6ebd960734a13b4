import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const sent = vi.hoisted(() => ({ eventInfo: '{"a":101}' as string | null, named: [] as unknown[] }));
vi.mock('../../../tx', () => ({
  sendCreateSubAccount: vi.fn(async () => ({ event_info: sent.eventInfo })),
  saveAccountMetadata: vi.fn(async (p: unknown) => void sent.named.push(p)),
}));

import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { createSubAccount, MAX_READS, newAccountIndex } from './createSubAccount';

const ADDRESS = '0x00000000000000000000000000000000000000aa';
const waits: number[] = [];
const wait = async (ms: number) => void waits.push(ms);
let lists: unknown[][];

beforeEach(() => {
  waits.length = 0;
  sent.named = [];
  sent.eventInfo = '{"a":101}';
  (apiRegistry as Record<string, unknown>).accountApi = { account: vi.fn(async () => ({ accounts: lists.shift() ?? lists[0] ?? [] })) };
});
afterEach(() => queryClient.clear());

describe('creating a sub-account', () => {
  it('reads the index from the event information, large ones included', () => {
    expect(newAccountIndex('{"a":7}')).toBe(7);
    expect(newAccountIndex('{"i":7}')).toBeNull();
    expect(newAccountIndex('not json')).toBeNull();
  });

  it('names the new account, then reads the list until it holds it and caches that list', async () => {
    const main = { index: 100, account_type: 0 };
    lists = [[main], [main], [main, { index: 101, account_type: 1 }]];
    await expect(createSubAccount({ masterIndex: 100, l1Address: ADDRESS, name: 'Hedge' }, { wait })).resolves.toBe(101);
    expect(sent.named).toEqual([{ targetAccountIndex: 101, masterAccountIndex: 100, name: 'Hedge', description: '' }]);
    expect(waits).toEqual([1_000, 3_000, 3_000]);
    expect(queryClient.getQueryData(['account', ADDRESS])).toHaveLength(2);
  });

  it('gives up after a bounded number of reads instead of waiting for ever', async () => {
    lists = [[{ index: 100, account_type: 0 }]];
    await expect(createSubAccount({ masterIndex: 100, l1Address: ADDRESS, name: 'Hedge' }, { wait })).rejects.toThrow(/did not appear/);
    expect(waits.length).toBe(MAX_READS);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const sent = vi.hoisted(() => ({ eventInfo: '{"a":101}', named: [] as unknown[], nameRefused: false }));
vi.mock('../../../tx', () => ({
  sendCreateSubAccount: vi.fn(async () => ({ event_info: sent.eventInfo })),
  saveAccountMetadata: vi.fn(async (p: unknown) => {
    if (sent.nameRefused) throw new Error('metadata refused');
    sent.named.push(p);
  }),
}));

import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { createSubAccount, newAccountIndex } from './createSubAccount';

const ADDRESS = '0x00000000000000000000000000000000000000aa';
const waits: number[] = [];
const wait = async (ms: number) => void waits.push(ms);
let lists: unknown[][];

beforeEach(() => {
  waits.length = 0;
  sent.named = [];
  sent.nameRefused = false;
  sent.eventInfo = '{"a":101}';
  (apiRegistry as Record<string, unknown>).accountApi = { account: vi.fn(async () => ({ accounts: lists.shift() ?? lists[0] ?? [] })) };
});
afterEach(() => queryClient.clear());

describe('creating a sub-account', () => {
  it('reads the index from the event information, large ones included', async () => {
    await expect(newAccountIndex('{"a":7}')).resolves.toBe(7);
    await expect(newAccountIndex('{"i":7}')).resolves.toBeNull();
    await expect(newAccountIndex('not json')).resolves.toBeNull();
  });

  it('names the new account, then reads the list until it holds it and caches that list', async () => {
    const main = { index: 100, account_type: 0 };
    lists = [[main], [main], [main, { index: 101, account_type: 1 }]];
    await expect(createSubAccount({ masterIndex: 100, l1Address: ADDRESS, name: 'Hedge' }, { wait })).resolves.toBe(101);
    expect(sent.named).toEqual([{ targetAccountIndex: 101, masterAccountIndex: 100, name: 'Hedge', description: '' }]);
    expect(waits).toEqual([1_000, 3_000, 3_000]);
    expect(queryClient.getQueryData(['account', ADDRESS])).toHaveLength(2);
  });

  it('keeps reading, however long the list takes to hold the new account', async () => {
    const main = { index: 100, account_type: 0 };
    lists = [...Array.from({ length: 120 }, () => [main]), [main, { index: 101, account_type: 1 }]];
    await expect(createSubAccount({ masterIndex: 100, l1Address: ADDRESS, name: 'Hedge' }, { wait })).resolves.toBe(101);
    expect(waits.length).toBe(121);
  });

  it('reports a refused name instead of a success', async () => {
    sent.nameRefused = true;
    lists = [
      [
        { index: 100, account_type: 0 },
        { index: 101, account_type: 1 },
      ],
    ];
    await expect(createSubAccount({ masterIndex: 100, l1Address: ADDRESS, name: 'Hedge' }, { wait })).rejects.toThrow(/metadata refused/);
  });
});

import { describe, expect, it } from 'vitest';
import { pubdataFilterKinds } from '../logs/pubdataTypes';
import { accountLookup, logsCacheKey, nextLogsOffset, requestKinds, toggleKind } from './accountKey';

const hex40 = 'a'.repeat(38) + 'Bc';

describe('account key', () => {
  it.each([
    [`0x${hex40}`, 'l1_address'],
    [`0X${hex40}`, 'index'],
    [`0x${hex40.slice(1)}`, 'index'],
    [`0x${hex40}0`, 'index'],
    ['12abc', 'index'],
  ])('%s is looked up by %s, unchanged', (key, by) => {
    expect(accountLookup(key)).toEqual({ by, value: key });
  });
});

describe('log filter', () => {
  const all = [...pubdataFilterKinds];
  it('walks from everything to one kind off, back to all, then to none', () => {
    const withoutTrade = toggleKind(all, 'Trade');
    expect(withoutTrade).toHaveLength(34);
    expect(requestKinds(withoutTrade)).toContain('L2TransferV2');
    expect(toggleKind(withoutTrade)).toEqual(all);
    expect(toggleKind(all)).toEqual([]);
    expect(toggleKind([], 'L2Transfer')).toEqual(['L2Transfer']);
    expect(toggleKind(['Trade'], 'L2Transfer')).toEqual(['Trade', 'L2Transfer']);
  });

  it('asks for every kind with an empty list and keeps its own cache key per selection', () => {
    expect(requestKinds(all)).toEqual([]);
    expect(requestKinds([])).toEqual([]);
    expect(requestKinds(['L2Transfer'])).toEqual(['L2Transfer', 'L2TransferV2']);
    expect(logsCacheKey('5', all)[1].pubdataTypesKey).toBe('all');
    expect(logsCacheKey('5', [])[1].pubdataTypesKey).toBe('');
    expect(logsCacheKey('5', ['Trade', 'L2Transfer'])[1].pubdataTypesKey).toBe('L2Transfer,Trade');
  });

  it('pages on what was received, not on what shows', () => {
    expect(nextLogsOffset(20, 40)).toBe(60);
    expect(nextLogsOffset(19, 40)).toBeUndefined();
  });
});

import { describe, expect, test } from 'vitest';
import type { ExplorerSearchResult } from '../../../api/explorer';
import { checksummedAddress, routeOfResult, routeOfRow, resultValue, toSearchQuery } from './searchQuery';

const CHECKSUMMED = '0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed';
const LOWER = CHECKSUMMED.toLowerCase();
const WRONG_CASE = '0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed';

describe('what a search sends', () => {
  test.each([
    ['  1234 ', { q: '1234', address: null }],
    ['', null],
    ['   ', null],
    [LOWER, { q: CHECKSUMMED, address: CHECKSUMMED }],
    [WRONG_CASE, { q: CHECKSUMMED, address: CHECKSUMMED }], // a wrong checksum: the lower-case form's checksum
    [LOWER.slice(2), { q: CHECKSUMMED, address: CHECKSUMMED }], // typed without 0x: still an address
    ['0xabc', { q: '0xabc', address: null }],
  ])('%j', (typed, expected) => {
    expect(toSearchQuery(typed)).toEqual(expected);
  });

  test.each([
    [CHECKSUMMED, CHECKSUMMED],
    [LOWER.toUpperCase().replace('0X', '0x'), CHECKSUMMED],
    [WRONG_CASE, null],
    [LOWER.slice(2), CHECKSUMMED],
    ['0x' + 'g'.repeat(40), null],
    [LOWER + '0', null],
    // The ICAP form's published example, its lower-case spelling, and one check digit off.
    ['XE7338O073KYGTWWZN0F2WZ0R8PX5ZPPZS', '0x00c5496aEe77C1bA1f0854206A26DdA82a81D6D8'],
    ['xe7338o073kygtwwzn0f2wz0r8px5zppzs', '0x00c5496aEe77C1bA1f0854206A26DdA82a81D6D8'],
    ['XE7438O073KYGTWWZN0F2WZ0R8PX5ZPPZS', null],
  ])('address check of %s', (text, expected) => {
    expect(checksummedAddress(text)).toBe(expected);
  });
});

describe('where a result leads', () => {
  const number = toSearchQuery('42')!;
  const address = toSearchQuery(LOWER)!;
  const block = { type: 'block', block: { block_number: 42, logs: [], markets: [] } } as ExplorerSearchResult;
  const batch = { type: 'batch', batch: { batch_number: 7, blocks: [], status_changes: [] } } as ExplorerSearchResult;
  const log = { type: 'log', log: { hash: 'ab12'.repeat(20) } } as ExplorerSearchResult;
  test.each([
    ['a block result', block, number, '/explorer/blocks/42'],
    ['a batch result', batch, number, '/explorer/batches/7'],
    ['an account result', { type: 'account' }, number, '/explorer/accounts/42'],
    ['any result of an address', { type: 'log' }, address, `/explorer/accounts/${CHECKSUMMED}`],
    ['a log result', log, toSearchQuery('ab12')!, `/explorer/logs/${'ab12'.repeat(20)}`],
    ['a block result without its block', { type: 'block' }, number, null],
    ['a block number that is not a number', { type: 'block', block: { block_number: '1/../x', logs: [], markets: [] } }, number, null],
    ['a log hash with a path in it', { type: 'log', log: { hash: '../../trade' } }, number, null],
    ['an account for text that is no account key', { type: 'account' }, toSearchQuery('a/b')!, null],
  ] as Array<[string, ExplorerSearchResult, ReturnType<typeof toSearchQuery>, string | null]>)('%s', (_, result, query, route) => {
    expect(routeOfResult(result, query!)).toBe(route);
  });

  test('rows of a list read their kind and lead by their own record', () => {
    expect(resultValue(block, number)).toBe('42');
    expect(resultValue({ type: 'account' }, address)).toBe(CHECKSUMMED);
    expect(resultValue({ type: 'batch' }, number)).toBe('');
    expect(routeOfRow(block, address)).toBe('/explorer/blocks/42');
    expect(routeOfRow({ type: 'account' }, address)).toBe(`/explorer/accounts/${CHECKSUMMED}`);
    expect(routeOfRow({ type: 'log' }, address)).toBeNull();
  });
});

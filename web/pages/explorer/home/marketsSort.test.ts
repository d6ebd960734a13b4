import { describe, expect, test } from 'vitest';
import { filterByIds } from '../../../app/ui/useFilterByIds';
import { totalText } from './ExplorerPage';
import { storedSortOf } from './useExplorerMarketsTable';

const columns = [{ id: 'searchRank' }, { accessorKey: 'symbol' }, { id: 'markPrice' }, { accessorKey: 7 }];

describe('stored column entries', () => {
  test.each([
    [
      'keeps entries naming a column by id or accessor key',
      [
        { id: 'gone', desc: true },
        { id: 'symbol', desc: false },
      ],
      [{ id: 'symbol', desc: false }],
    ],
    ['no entries', undefined, []],
    ['an empty list', [], []],
  ])('%s', (_, entries, expected) => {
    expect(filterByIds(columns, entries)).toEqual(expected);
  });

  test.each([
    [
      'the last entry other than the search rank',
      [
        { id: 'symbol', desc: false },
        { id: 'markPrice', desc: true },
        { id: 'searchRank', desc: false },
      ],
      [{ id: 'markPrice', desc: true }],
    ],
    ['an entry naming no column is ignored', [{ id: 'volume', desc: true }], []],
  ])('the stored sort is %s', (_, stored, expected) => {
    expect(storedSortOf(columns, stored)).toEqual(expected);
  });
});

test.each([
  [undefined, '-'],
  [{ batches: 1234567 }, '1,234,567'],
  [{ batches: 0 }, '0'],
  [null, '-'],
])('totals %j read %s', (totals, text) => {
  expect(totalText(totals, 'batches')).toBe(text);
});

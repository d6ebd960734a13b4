import { nextSorting, pickedColumn, sortSelectorRows, type SortableRow } from './sortRows';

const row = (symbol: string, values: SortableRow['values'], isFavorite = false, searchRank?: number): SortableRow => ({
  symbol,
  values,
  isFavorite,
  searchRank,
});
const order = (rows: SortableRow[]) => rows.map((r) => r.symbol);

const rows = [
  row('BTC', { openInterest: 5, dailyQuoteVolume: 1, dailyPriceChange: -2 }),
  row('ETH', { openInterest: null, dailyQuoteVolume: 9, dailyPriceChange: null }, true),
  row('SOL', { openInterest: 5, dailyQuoteVolume: 7, dailyPriceChange: 3 }),
  row('DOGE', { openInterest: 1, dailyQuoteVolume: 2, dailyPriceChange: 1 }),
];

test('favourites first, then the picked column; open interest puts missing last and breaks ties by volume', () => {
  expect(order(sortSelectorRows(rows, { id: 'openInterest', desc: true }, false))).toEqual(['ETH', 'SOL', 'BTC', 'DOGE']);
  expect(
    order(
      sortSelectorRows(
        rows.filter((r) => !r.isFavorite).concat(row('X', { openInterest: null })),
        { id: 'openInterest', desc: false },
        false,
      ),
    ),
  ).toEqual(['DOGE', 'SOL', 'BTC', 'X']);
});

test('other numbers put missing values lowest; symbols sort alphanumerically', () => {
  const plain = rows.map((r) => ({ ...r, isFavorite: false }));
  expect(order(sortSelectorRows(plain, { id: 'dailyPriceChange', desc: true }, false))).toEqual(['SOL', 'DOGE', 'BTC', 'ETH']);
  expect(order(sortSelectorRows([row('A10', {}), row('A9', {}), row('B1', {})], { id: 'symbol', desc: false }, false))).toEqual([
    'A9',
    'A10',
    'B1',
  ]);
});

test('while searching the rank comes first and favourites only break its ties', () => {
  const ranked = [row('A', {}, false, 0), row('B', {}, true, 1), row('C', {}, true, 0)];
  expect(order(sortSelectorRows(ranked, { id: 'symbol', desc: true }, true))).toEqual(['C', 'A', 'B']);
});

test('header clicks flip the picked column or start a new one descending', () => {
  expect(nextSorting(null, 'openInterest')).toEqual([
    { id: 'favorite', desc: false },
    { id: 'openInterest', desc: true },
  ]);
  expect(pickedColumn(nextSorting({ id: 'openInterest', desc: true }, 'openInterest'))).toEqual({ id: 'openInterest', desc: false });
});

import { expect, test } from 'vitest';
import { sortMarketRows, type EarningsRow } from './marketsSort';

const row = (symbol: string, date: string | null, isFavorite = false): EarningsRow => ({
  symbol,
  isFavorite,
  values: {},
  earningsDate: date ? new Date(`${date}T00:00:00`) : null,
});
const rows = [
  row('COIN', '2026-05-07'),
  row('BTC', null),
  row('HOOD', '2026-04-28'),
  row('NVDA', '2026-05-20'),
  row('ETH', null, true),
  row('AAPL', '2026-04-30', true),
];
const order = (column: { id: string; desc: boolean } | null, bySearch = false) =>
  sortMarketRows(rows, column, bySearch).map((r) => r.symbol);

test.each([
  ['ascending: the sooner report first, undated last', false, ['AAPL', 'ETH', 'HOOD', 'COIN', 'NVDA', 'BTC']],
  ['descending: the later report first, undated still last', true, ['AAPL', 'ETH', 'NVDA', 'COIN', 'HOOD', 'BTC']],
])('earnings column, %s; favourites stay on top', (_, desc, expected) => {
  expect(order({ id: 'earningsDate', desc })).toEqual(expected);
});

test('other columns and the search rank keep the selector order', () => {
  const ranked = rows.map((r, i) => ({ ...r, searchRank: rows.length - i }));
  expect(sortMarketRows(ranked, { id: 'earningsDate', desc: false }, true).map((r) => r.symbol)).toEqual([
    'AAPL',
    'ETH',
    'NVDA',
    'HOOD',
    'BTC',
    'COIN',
  ]);
  expect(order({ id: 'symbol', desc: false })).toEqual(['AAPL', 'ETH', 'BTC', 'COIN', 'HOOD', 'NVDA']);
});

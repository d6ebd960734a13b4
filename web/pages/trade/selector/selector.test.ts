import { selectOpenInterestUsd } from '../../../core/selectors/statsSelectors';
import { useAppStore } from '../../../core/store';
import { topOpenInterest } from '../../../trading/infoStats/marketShares';
import type { Market } from '../../../trading/referenceData/types';
import { buildTokenCategories, marketSortValues, selectorMarkets, type RowFilters } from '../../../app/markets/marketRows';
import { selectorKeyAction, toggleFavorite, type KeyContext } from '../../../app/markets/selectorKeys';
import { sortSelectorRows } from '../../../app/markets/sortRows';

const perp = (market_id: number, symbol: string, extra: Partial<Market> = {}) =>
  ({ market_id, symbol, market_type: 'perp', status: 'active', market_config: { trading_hours: '' }, ...extra }) as unknown as Market;
const spot = (market_id: number, symbol: string) => ({ market_id, symbol, market_type: 'spot', status: 'active' }) as unknown as Market;

const markets: Market[] = [
  perp(0, 'ETH'),
  perp(1, 'BTC'),
  perp(2, 'SETH'),
  perp(3, 'HIDDEN', { market_config: { hidden: true } } as never),
  perp(4, 'OLD', { status: 'inactive' } as never),
  perp(5, 'BET'),
  spot(2048, 'ETH/USDC'),
  spot(2049, 'QRN/USDC'),
  perp(-2, 'SOON', { status: 'inactive' } as never),
];
const tt = {
  names: { ETH: 'Ethereum', BTC: 'Bitcoin', SETH: 'Staked Ether', BET: 'Betting', QRN: 'Quorlin' },
  descriptionKeys: { BTC: 'btc_desc' },
};
const t = (k: string) => (k === 'btc_desc' ? 'Bitcoin was the first etc' : k);
const base: RowFilters = { search: '', type: 'ALL', category: 'ALL', tokenCategory: 'ALL', rwaStatus: 'all', tokenCategories: {} };
const symbols = (f: Partial<RowFilters>) => selectorMarkets(markets, { ...base, ...f }, t, tt).markets.map((m) => m.symbol);

describe('selector rows', () => {
  test('active markets only, hidden perps dropped, the own spot market first then by id', () => {
    expect(symbols({})).toEqual(['QRN/USDC', 'ETH', 'BTC', 'SETH', 'BET', 'ETH/USDC']);
    expect(symbols({ type: 'SPOT' })).toEqual(['QRN/USDC', 'ETH/USDC']);
    expect(symbols({ tokenCategory: 'COMING_SOON' })).toEqual(['SOON']);
  });

  test.each([
    // starts-with (alphabetical), then contains, then names, then descriptions (BTC's mentions "etc")
    ['et', ['ETH', 'ETH/USDC', 'BET', 'SETH', 'BTC']],
    ['eth-usd', ['ETH/USDC']],
    ['$$', ['QRN/USDC', 'ETH', 'BTC', 'SETH', 'BET', 'ETH/USDC']],
    ['zzzz', []],
  ])('search %s', (search, expected) => {
    expect(symbols({ search })).toEqual(expected);
  });

  test('while searching, a favourite goes first among equal matches but never above a better one', () => {
    const searched = (search: string, favorites: number[]) => {
      const r = selectorMarkets(markets, { ...base, search }, t, tt);
      const rows = r.markets.map((m) => ({
        symbol: m.symbol,
        isFavorite: favorites.includes(m.market_id),
        searchRank: r.searchRank?.get(m.market_id),
        values: {},
      }));
      return sortSelectorRows(rows, null, true).map((row) => row.symbol);
    };
    // ETH and ETH/USDC both start with "et"; BET and SETH only contain it
    expect(searched('et', [2048, 2])).toEqual(['ETH/USDC', 'ETH', 'SETH', 'BET', 'BTC']);
    expect(searched('et', [])).toEqual(['ETH', 'ETH/USDC', 'BET', 'SETH', 'BTC']);
  });

  test('a query of one letter never searches descriptions or runs the fuzzy search', () => {
    // "w" only appears in BTC's description
    expect(symbols({ search: 'w' })).toEqual([]);
  });

  test('a search that matches markets outside the filters still counts as matched', () => {
    const r = selectorMarkets(markets, { ...base, search: 'btc', type: 'SPOT' }, t, tt);
    expect(r.markets).toEqual([]);
    expect(r.searchMatched).toBe(true);
    expect(selectorMarkets(markets, { ...base, search: 'qqqq' }, t, tt).searchMatched).toBe(false);
  });

  test('favourites category keeps only active favourites of the type', () => {
    const cats = buildTokenCategories({ markets, tokens: [], category: 'FAVORITES', type: 'PERPS', favorites: [1, 4, 2049] });
    expect(cats).toEqual({ ALL: { titleKey: 'all', coins: ['BTC'] } });
    expect(symbols({ category: 'FAVORITES', tokenCategories: cats })).toEqual(['BTC']);
  });
});

describe('selector keyboard', () => {
  const ctx = (over: Partial<KeyContext>): KeyContext => ({
    key: '',
    altKey: false,
    inSearch: false,
    inOtherField: false,
    searchText: '',
    rowCount: 3,
    selected: null,
    ...over,
  });

  test.each([
    [{ key: 'ArrowDown' }, { type: 'select', index: 0 }],
    [{ key: 'ArrowUp' }, { type: 'select', index: 0 }],
    [
      { key: 'ArrowDown', selected: 2 },
      { type: 'select', index: 2 },
    ],
    [
      { key: 'ArrowUp', selected: 0 },
      { type: 'select', index: 0 },
    ],
    [
      { key: 'ArrowDown', inSearch: true, selected: 0 },
      { type: 'select', index: 1 },
    ],
    [{ key: 's' }, { type: 'focusSearch' }],
    [{ key: 's', inSearch: true }, null],
    [{ key: 'f', inSearch: true, selected: 1 }, null],
    [{ key: 'ArrowDown', inOtherField: true }, null],
    [
      { key: 'f', selected: 2 },
      { type: 'favorite', index: 2, nextIndex: 1 },
    ],
    [
      { key: 'F', selected: 0 },
      { type: 'favorite', index: 0, nextIndex: 1 },
    ],
    [
      { key: 'f', selected: 0, rowCount: 1 },
      { type: 'favorite', index: 0, nextIndex: 0 },
    ],
    [
      { key: ' ', selected: 1 },
      { type: 'choose', index: 1 },
    ],
    [{ key: ' ', selected: 1, inSearch: true }, null],
    [
      { key: 'Enter', selected: 1, inSearch: true },
      { type: 'choose', index: 1 },
    ],
    [{ key: 'Enter', altKey: true, searchText: ' abc ', rowCount: 0, inSearch: true }, { type: 'request' }],
    [{ key: 'Enter', altKey: true, searchText: '  ' }, null],
    [{ key: 'ArrowDown', rowCount: 0 }, null],
  ] as [Partial<KeyContext>, unknown][])('%o -> %o', (over, expected) => {
    expect(selectorKeyAction(ctx(over))).toEqual(expected);
  });

  test('toggling a favourite adds at the end or removes', () => {
    expect(toggleFavorite([3, 1], 2)).toEqual([3, 1, 2]);
    expect(toggleFavorite([3, 1, 2], 1)).toEqual([3, 2]);
  });
});

describe('open interest', () => {
  // The exchange's `open_interest` is one side, in US dollars: the information bar, the selector,
  // the markets page and the statistics page all show both sides of it, never times a price.
  it.each([
    [{ open_interest: 1_360.5, mark_price: 3_425, last_trade_price: 3_424 }, 2_721],
    [{ open_interest: '1360.5', mark_price: 3_425 }, 2_721],
    [{ mark_price: 3_425 }, null],
  ])('of %o is %s USD on every screen', (stats, usd) => {
    const state = { ...useAppStore.getState(), currentMarketId: 0, perpsMarketsStats: { 0: stats } } as never;
    expect(selectOpenInterestUsd(state)).toBe(usd);
    expect(selectOpenInterestUsd(state, { marketId: 0 })).toBe(usd);
    expect(marketSortValues(stats).openInterest).toBe(usd);
    expect(topOpenInterest([{ symbol: 'ETH', status: 'active', ...stats }], null, 10).total).toBe(usd ?? 0);
  });
});

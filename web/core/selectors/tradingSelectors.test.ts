import { useAppStore, type AppState } from '../store';
import { BUILT_IN_PERPS_MARKETS, BUILT_IN_SPOT_MARKETS, BUILT_IN_TOKENS, BUILT_IN_ASSETS, keyMarkets } from '../../trading/referenceData';
import { PERPS_MARKET_ROWS } from '../../trading/referenceData/perpsMarkets.data';
import type { TokenInfo } from '../../trading/referenceData/types';
import {
  selectActiveOrderBookMetas,
  selectAllowedMarketIds,
  selectAssetMetas,
  selectCurrentMarketFees,
  selectCurrentMarketTrimmedPriceDecimals,
  selectDisplayOrderBook,
  selectIsOpenInterestLimitReached,
  selectMarketHighlightStats,
  selectMidPrice,
  selectOpenInterestLimit,
  selectOrderBookOrders,
  selectOrderBookMetas,
  selectPerpsOrderBookMetas,
  selectReduceOnly,
  selectSpotOrderBookMetasByBaseAssetId,
  selectTokenImageUrls,
  selectTokenLogos,
  selectTokensBySymbol,
  tokenImageUrl,
} from './index';

const base = {
  ...useAppStore.getState(),
  perpsOrderBookMetas: BUILT_IN_PERPS_MARKETS,
  spotOrderBookMetas: BUILT_IN_SPOT_MARKETS,
  assetMetas: BUILT_IN_ASSETS,
  tokens: BUILT_IN_TOKENS,
  urlEnabledMarketIds: new Set<number>(),
  urlEnabledAssetIds: new Set<number>(),
} as unknown as AppState;
const state = (over: Record<string, unknown> = {}) => ({ ...base, ...over }) as unknown as AppState;

describe('listed markets', () => {
  it('lists the markets that have an allowed token, and those the page enables', () => {
    const perps = selectPerpsOrderBookMetas(base);
    expect(Object.keys(perps)).toHaveLength(190);
    expect(perps[176]).toBeUndefined();
    expect(selectAllowedMarketIds(base).size).toBe(198);
    expect(selectPerpsOrderBookMetas(state({ urlEnabledMarketIds: new Set([176]) }))[176].symbol).toBe('GME');
    expect(Object.keys(selectActiveOrderBookMetas(base))).toHaveLength(198 - 9);
  });

  it('matches exchange thousandfold symbols to their k-tokens', () => {
    const fromExchange = keyMarkets(PERPS_MARKET_ROWS.filter((m) => m.symbol === '1000PEPE'));
    expect(selectPerpsOrderBookMetas(state({ perpsOrderBookMetas: fromExchange }))[4].symbol).toBe('kPEPE');
  });

  it('adds placeholders for allowed tokens without a market and drops them once it exists', () => {
    const newToken = { ...BUILT_IN_TOKENS[0], symbol: 'NEWCOIN', categories: [] } as TokenInfo;
    const tokens = [...BUILT_IN_TOKENS, newToken];
    const s = state({ tokens });
    const id = -(tokens.length - 1 + 2);
    expect(selectOrderBookMetas(s)[id]).toMatchObject({ symbol: 'NEWCOIN', status: 'inactive' });
    expect(selectAllowedMarketIds(s).has(id)).toBe(true);
    expect(selectActiveOrderBookMetas(s)[id]).toBeUndefined();
    const listed = { ...BUILT_IN_PERPS_MARKETS, 200: { ...BUILT_IN_PERPS_MARKETS[0], market_id: 200, symbol: 'NEWCOIN' } };
    expect(selectOrderBookMetas(state({ tokens, perpsOrderBookMetas: listed }))[id]).toBeUndefined();
  });

  it('lists allowed assets and USDC-quoted spot markets by base asset', () => {
    expect(Object.keys(selectAssetMetas(base)).map(Number)).toEqual([1, 2, 3, 5, 6, 7, 8, 9, 10]);
    expect(selectSpotOrderBookMetasByBaseAssetId(base)[1].symbol).toBe('ETH/USDC');
  });

  it('returns the same object while its inputs stay', () => {
    expect(selectOrderBookMetas(base)).toBe(selectOrderBookMetas(base));
    expect(selectTokensBySymbol(base)).toBe(selectTokensBySymbol(base));
  });
});

describe('token images', () => {
  it('builds addresses only from safe logo names', () => {
    expect(tokenImageUrl('eth', 'png', 'https://cdn/fe/token')).toBe('https://cdn/fe/token/eth.png');
    expect(tokenImageUrl('eth', 'exe', 'https://cdn/fe/token')).toBe('https://cdn/fe/token/eth.svg');
    expect(tokenImageUrl('../../evil', 'svg')).toBeNull();
    expect(tokenImageUrl('a/b', 'svg')).toBeNull();
    expect(tokenImageUrl('x?y=1', 'svg')).toBeNull();
    const urls = selectTokenImageUrls(base);
    expect(urls.ETH).toMatch(/\/fe\/token\/eth\.svg$/);
    expect(selectTokenLogos(base)).toBe(urls);
    expect(selectTokenImageUrls(state({ tokens: [] }))).toEqual({});
  });
});

describe('market statistics', () => {
  const stats = (oi: number, limit: number) =>
    state({ currentMarketId: 0, perpsMarketsStats: { 0: { open_interest: oi, open_interest_limit: limit } } });

  it.each([
    [0, null],
    [2 ** 56, null],
    [1_000_000_000_000, 1_000_000],
  ])('open-interest limit %s is %s USD', (raw, usd) => {
    expect(selectOpenInterestLimit(stats(1, raw))).toBe(usd);
  });

  it('counts the limit reached at half of it', () => {
    expect(selectIsOpenInterestLimitReached(stats(500_000, 1_000_000_000_000))).toBe(true);
    expect(selectIsOpenInterestLimitReached(stats(499_999, 1_000_000_000_000))).toBe(false);
  });

  it('loads highlights with the first perpetual statistics and never lists spot', () => {
    expect(selectMarketHighlightStats(base)).toMatchObject({ isLoading: true, topGainers: [] });
    const perpsMarketsStats = Object.fromEntries([0, 1, 2, 3, 5, 7].map((id, k) => [id, { daily_price_change: k - 2, open_interest: id }]));
    const h = selectMarketHighlightStats(state({ perpsMarketsStats, spotMarketsStats: { 2048: { daily_price_change: 99 } } }));
    expect(h.isLoading).toBe(false);
    expect(h.topGainers.map((d) => d.meta.market_id)).toEqual([7, 5, 3, 2, 1]);
    expect(h.topLosers.map((d) => d.meta.market_id)).toEqual([0, 1, 2, 3, 5]);
    expect(h.topOpenInterest[0].meta.market_id).toBe(7);
  });
});

describe('form and book', () => {
  it('never makes a spot order reduce-only', () => {
    expect(selectReduceOnly(state({ currentMarketId: 2048, reduceOnly: true }))).toBe(false);
    expect(selectReduceOnly(state({ currentMarketId: 0, reduceOnly: true }))).toBe(true);
    expect(selectReduceOnly(state({ currentMarketId: 176 }))).toBe(false); // not listed without its token
    expect(selectReduceOnly(state({ currentMarketId: 176, urlEnabledMarketIds: new Set([176]) }))).toBe(true);
  });

  it('charges no maker fee in the QRN market', () => {
    expect(selectCurrentMarketFees(state({ currentMarketId: 120, userTier: 'premium' }))).toEqual({ makerFee: 0, takerFee: 0.00028 });
    expect(
      selectCurrentMarketFees(
        state({ currentMarketId: 0, userTier: 'premium', accountLimits: { current_taker_fee_tick: 196, current_maker_fee_tick: 28 } }),
      ),
    ).toEqual({ makerFee: 0.000028, takerFee: 0.000196 });
  });

  it('groups the current book with the market default step', () => {
    const orderBook = { asks: [{ price: 2000.01, size: 1 }], bids: [{ price: 1999.99, size: 2 }] };
    const s = state({ currentMarketId: 0, orderBook });
    expect(selectCurrentMarketTrimmedPriceDecimals(s)).toBe(1);
    const g = selectDisplayOrderBook(s);
    expect(g.asks[0].price).toBe(2000.1);
    expect(g.bids[0].price).toBe(1999.9);
    expect(selectMidPrice(s)).toBe(2000);
  });

  it('hands out unchanged rows again after a flush, and the same book when no shown level moved', () => {
    const level = (price: number, size: number) => ({ price, size });
    const asks = [level(2000.1, 1), level(2000.2, 2), level(2000.3, 3)];
    // the bids are the larger side, so their total stays the 100 % of the depth bars
    const bids = [level(1999.9, 5), level(1999.8, 5)];
    const params = { count: 2 };
    const before = selectDisplayOrderBook(state({ currentMarketId: 0, orderBook: { asks, bids } }), params);
    // the third ask is past the two rows shown
    const far = selectDisplayOrderBook(
      state({ currentMarketId: 0, orderBook: { asks: [...asks.slice(0, 2), level(2000.3, 9)], bids } }),
      params,
    );
    expect(far).toBe(before);
    const moved = selectDisplayOrderBook(state({ currentMarketId: 0, orderBook: { asks: [asks[0], level(2000.2, 5)], bids } }), params);
    expect(moved.asks[0]).toBe(before.asks[0]);
    expect(moved.asks[1]).not.toBe(before.asks[1]);
    expect(moved.asks[1]).toMatchObject({ size: 5, totalBase: 6 });
    expect(moved.bids).toBe(before.bids);
    expect(moved.maxTotalBase).toBe(10);
  });
});

describe('taking side', () => {
  it('walks the bids to close a long from the close-position form', () => {
    const orderBook = { asks: [{ price: 101, size: 1 }], bids: [{ price: 99, size: 1 }] };
    const accounts = { 7: { positions: { 0: { market_id: 0, sign: 1, position: 1 } } } };
    const close = state({ currentMarketId: 0, orderBook, accounts, accountIndex: 7, displayedForm: { type: 'closePosition' } });
    expect(selectOrderBookOrders(close)).toBe(orderBook.bids);
    expect(selectOrderBookOrders(state({ currentMarketId: 0, orderBook }))).toBe(orderBook.asks);
  });
});

import { createAppSelector, selectorName } from './createAppSelector';
import { selectAssetIdParam, selectMarketIdParam, type SelectorParams } from './params';
import type { AppState } from '../store';
import type { AssetStats, Market, MarketStats } from '../../trading/referenceData/types';
import { twoSidedOpenInterestUsd } from '../../trading/referenceData/openInterest';

export type { AssetStats, MarketStats };
import { isMarketHidden, selectActiveOrderBookMetas, selectCurrentMarketId } from './marketSelectors';

type ById<T> = Record<string, T>;

const perpsStats = (s: AppState) => s.perpsMarketsStats;
const spotStats = (s: AppState) => s.spotMarketsStats;
const assetsStats = (s: AppState) => s.assetsStats;
const currentMarketParam = (s: AppState, p?: SelectorParams) => p?.marketId ?? s.currentMarketId;

const selectPerpsMarketStats = (s: AppState, p?: SelectorParams): MarketStats | undefined => perpsStats(s)[selectMarketIdParam(s, p)];
const selectSpotMarketStats = (s: AppState, p?: SelectorParams): MarketStats | undefined => spotStats(s)[selectMarketIdParam(s, p)];
/** @public */
export const selectCommonMarketStats = (s: AppState, p?: SelectorParams): MarketStats | undefined =>
  selectPerpsMarketStats(s, p) ?? selectSpotMarketStats(s, p);

const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export const selectMarkPrice = (s: AppState, p?: SelectorParams) => num(selectPerpsMarketStats(s, p)?.mark_price);
const selectCurrentPerpsMarketStats = (s: AppState) => perpsStats(s)[selectCurrentMarketId(s)];
const selectCurrentSpotMarketStats = (s: AppState) => spotStats(s)[selectCurrentMarketId(s)];
export const selectCurrentMarketMarkPrice = (s: AppState) => num(selectCurrentPerpsMarketStats(s)?.mark_price);
export const selectCurrentMarketIndexPrice = (s: AppState) => num(selectCurrentSpotMarketStats(s)?.index_price);
/** @public */
export const selectLastTradePrice = (s: AppState, p?: SelectorParams) => {
  const id = currentMarketParam(s, p);
  return num((perpsStats(s)[id] ?? spotStats(s)[id])?.last_trade_price);
};
export const selectDailyPriceChange = (s: AppState, p?: SelectorParams) => {
  const id = currentMarketParam(s, p);
  return num((perpsStats(s)[id] ?? spotStats(s)[id])?.daily_price_change);
};
/** One side of the current perpetual market's open interest, in US dollars, as the limit counts it. */
const selectCurrentMarketOpenInterest = (s: AppState) => num(selectCurrentPerpsMarketStats(s)?.open_interest);
/** The open interest every screen shows: both sides, in US dollars, of the market (the current one by default). */
export const selectOpenInterestUsd = (s: AppState, p?: SelectorParams) => twoSidedOpenInterestUsd(perpsStats(s)[currentMarketParam(s, p)]);

export const selectAssetStats = (s: AppState, p?: SelectorParams): AssetStats | undefined => assetsStats(s)[selectAssetIdParam(s, p)];
export const selectAssetIndexPrice = (s: AppState, p?: SelectorParams) => num(selectAssetStats(s, p)?.index_price);

export const selectAssetIndexPrices = createAppSelector(
  [assetsStats],
  selectorName('selectAssetIndexPrices', (stats: ById<AssetStats>) => {
    const out: Record<number, number> = {};
    for (const [id, st] of Object.entries(stats)) if (typeof st?.index_price === 'number') out[Number(id)] = st.index_price;
    return out;
  }),
);

/** 2^56 micro-USD and above means no limit. */
const NO_OPEN_INTEREST_LIMIT = 2 ** 56;

/** The current perpetual market's open-interest limit in USD; null when there is none. */
function openInterestLimitUsd(raw: unknown): number | null {
  const v = num(raw);
  if (v === null || v === 0 || v >= NO_OPEN_INTEREST_LIMIT) return null;
  return v / 1_000_000;
}

export const selectOpenInterestLimit = (s: AppState) => openInterestLimitUsd(selectCurrentPerpsMarketStats(s)?.open_interest_limit);

function isOpenInterestLimitReached(openInterest: number | null, limit: number | null): boolean {
  return openInterest !== null && limit !== null && 2 * openInterest >= limit;
}

export const selectIsOpenInterestLimitReached = (s: AppState) =>
  isOpenInterestLimitReached(selectCurrentMarketOpenInterest(s), selectOpenInterestLimit(s));

export interface MarketDetails {
  meta: Market;
  stats: MarketStats;
}

const selectLatestMarketsDetails = createAppSelector(
  [selectActiveOrderBookMetas, perpsStats, spotStats],
  selectorName('selectLatestMarketsDetails', (markets: ById<Market>, perps: ById<MarketStats>, spot: ById<MarketStats>) => {
    const out: Record<number, MarketDetails> = {};
    for (const meta of Object.values(markets)) {
      if (isMarketHidden(meta)) continue;
      const stats = perps[meta.market_id] ?? spot[meta.market_id];
      if (stats) out[meta.market_id] = { meta, stats };
    }
    return out;
  }),
);

export interface MarketHighlights {
  topOpenInterest: MarketDetails[];
  topVolume: MarketDetails[];
  topGainers: MarketDetails[];
  topLosers: MarketDetails[];
  isLoading: boolean;
}

const TOP = 5;

function computeMarketHighlights(details: Record<number, MarketDetails>, perpsStatsEmpty: boolean): MarketHighlights {
  if (perpsStatsEmpty) return { topOpenInterest: [], topVolume: [], topGainers: [], topLosers: [], isLoading: true };
  const perps = Object.values(details).filter((d) => d.meta.market_type === 'perp');
  const top = (value: (d: MarketDetails) => number) => [...perps].sort((a, b) => value(b) - value(a));
  const change = (d: MarketDetails) => d.stats.daily_price_change ?? 0;
  const byChange = top(change);
  return {
    topOpenInterest: top((d) => twoSidedOpenInterestUsd(d.stats) ?? 0).slice(0, TOP),
    topVolume: top((d) => d.stats.daily_quote_token_volume ?? 0).slice(0, TOP),
    topGainers: byChange.slice(0, TOP),
    topLosers: [...byChange].reverse().slice(0, TOP),
    isLoading: false,
  };
}

export const selectMarketHighlightStats = createAppSelector(
  [selectLatestMarketsDetails, perpsStats],
  selectorName('selectMarketHighlightStats', (details: Record<number, MarketDetails>, perps: ById<MarketStats>) =>
    computeMarketHighlights(details, Object.keys(perps).length === 0),
  ),
);

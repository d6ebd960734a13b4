// Which markets the selector lists, in which order, for the chosen filters and search text.
import { getSessionsForDate, isTimeInSessions, parseTradingHours } from '../../core/tradingHours';
import { getSearchMatchRank, searchByQuery, type TokenTables, type Translate } from '../../stream/search/searchByQuery';
import { isMarketHidden } from '../../core/selectors/marketSelectors';
import type { Market, TokenInfo } from '../../trading/referenceData/types';
import { twoSidedOpenInterestUsd } from '../../trading/referenceData/openInterest';
import { isPlaceholderMarket } from './marketKinds';
import { orderMarkets } from './listedMarkets';

export type MarketTypeFilter = 'ALL' | 'PERPS' | 'SPOT';
export type MarketCategory = 'ALL' | 'FAVORITES' | 'CRYPTO' | 'RWA';
export type RwaStatus = 'all' | 'open' | 'closed';
export type TokenCategories = Record<string, { titleKey: string; coins: string[] }>;

export const MARKET_TYPES: MarketTypeFilter[] = ['ALL', 'PERPS', 'SPOT'];
export const marketTypeLabels: Record<MarketTypeFilter, string> = { ALL: 'all', PERPS: 'perps', SPOT: 'spot' };
const CATEGORY_TABS: { key: MarketCategory; titleKey: string }[] = [
  { key: 'ALL', titleKey: 'all' },
  { key: 'FAVORITES', titleKey: 'favorite' },
  { key: 'CRYPTO', titleKey: 'crypto' },
  { key: 'RWA', titleKey: 'rwa' },
];
export const marketCategoryTabs = (type: MarketTypeFilter) => CATEGORY_TABS.filter((c) => !(type === 'SPOT' && c.key === 'RWA'));

const CATEGORY_ORDER = [
  'ALL',
  'NEW',
  'MAJOR',
  'PRE_LAUNCH',
  'DEFI',
  'STOCK',
  'ETF',
  'FX',
  'COMMODITIES',
  'KRW',
  'PRE_IPO',
  'COMPUTE',
  'UPCOMING_EARNINGS',
  'LAYER_1',
  'LAYER_2',
  'MEMES',
  'AI',
];

const matchesType = (m: Market, type: MarketTypeFilter) =>
  type === 'ALL' || (type === 'SPOT' ? m.market_type === 'spot' : m.market_type === 'perp');

/** Token categories for the chosen category and type: "ALL" always, "COMING_SOON" after "NEW" when placeholders exist. */
export function buildTokenCategories(opts: {
  markets: readonly Market[];
  tokens: readonly TokenInfo[];
  category: MarketCategory;
  type: MarketTypeFilter;
  favorites: readonly number[];
}): TokenCategories {
  const { markets, tokens, category, type } = opts;
  const ofType = markets.filter((m) => matchesType(m, type));
  if (category === 'FAVORITES') {
    const fav = new Set(opts.favorites);
    return { ALL: { titleKey: 'all', coins: ofType.filter((m) => fav.has(m.market_id) && m.status === 'active').map((m) => m.symbol) } };
  }
  const tokenOf = new Map(tokens.map((t) => [t.symbol, t]));
  const listed = ofType.filter((m) => !isPlaceholderMarket(m));
  const base = (m: Market) => m.symbol.split('/')[0];
  const kept = listed.filter((m) => {
    if (category === 'ALL') return true;
    const t = tokenOf.get(base(m));
    if (category === 'RWA') return m.market_type === 'perp' && t?.asset_type === 'RWA';
    return t?.asset_type === 'CRYPTO';
  });
  const out: TokenCategories = { ALL: { titleKey: 'all', coins: kept.map((m) => m.symbol) } };
  const byCategory = new Map<string, string[]>();
  for (const m of kept) {
    for (const c of tokenOf.get(base(m))?.categories ?? []) {
      if (!byCategory.has(c)) byCategory.set(c, []);
      byCategory.get(c)!.push(m.symbol);
    }
  }
  const rank = (c: string) => {
    const i = CATEGORY_ORDER.indexOf(c);
    return i < 0 ? CATEGORY_ORDER.length : i;
  };
  for (const c of [...byCategory.keys()].sort((a, b) => rank(a) - rank(b) || a.localeCompare(b))) {
    out[c] = { titleKey: c.toLowerCase(), coins: byCategory.get(c)! };
  }
  const placeholders = ofType.filter(isPlaceholderMarket).map((m) => m.symbol);
  if (placeholders.length) {
    const entries = Object.entries(out);
    const at = entries.findIndex(([k]) => k === 'NEW');
    entries.splice(at >= 0 ? at + 1 : 0, 0, ['COMING_SOON', { titleKey: 'coming_soon', coins: placeholders }]);
    return Object.fromEntries(entries);
  }
  return out;
}

function isMarketOpenAt(m: Market, now: Date): boolean {
  if (m.market_type !== 'perp' || !m.market_config?.trading_hours) return true;
  const schedule = parseTradingHours(m.market_config.trading_hours, now);
  const sessions = getSessionsForDate(now, schedule.daysOfTheWeek, schedule.specialDays, schedule.marketTimezone);
  return isTimeInSessions(now, sessions);
}

export interface RowFilters {
  search: string;
  type: MarketTypeFilter;
  category: MarketCategory;
  tokenCategory: string;
  rwaStatus: RwaStatus;
  tokenCategories: TokenCategories;
  earningsDateOf?: (symbol: string) => Date | null;
  now?: Date;
}

export interface RowResult {
  markets: Market[];
  /** Search match rank by market id while a search is active. */
  searchRank: Map<number, number> | null;
  searchMatched: boolean;
}

export function selectorMarkets(all: readonly Market[], f: RowFilters, t: Translate, tt?: TokenTables): RowResult {
  let list = orderMarkets(all.filter((m) => (m.status === 'active' || isPlaceholderMarket(m)) && !isMarketHidden(m)));
  const searching = f.search.trim() !== '';
  let searchRank: Map<number, number> | null = null;
  if (searching) {
    list = searchByQuery(list, f.search, t, (m) => m.symbol, tt);
    // The match class, not the position: favourites still go first among equal matches.
    searchRank = new Map(list.map((m) => [m.market_id, getSearchMatchRank(m.symbol, f.search, t, tt)]));
  }
  const searchMatched = list.length > 0;
  list = list.filter((m) => matchesType(m, f.type));
  if (f.tokenCategory === 'COMING_SOON') return { markets: list.filter(isPlaceholderMarket), searchRank, searchMatched };
  list = list.filter((m) => !isPlaceholderMarket(m));
  const cat = f.tokenCategories[f.tokenCategory];
  if (cat) {
    const coins = new Set(cat.coins);
    list = list.filter((m) => coins.has(m.symbol));
  }
  if (f.category === 'RWA' && f.rwaStatus !== 'all') {
    const now = f.now ?? new Date();
    list = list.filter((m) => m.market_type === 'perp' && isMarketOpenAt(m, now) === (f.rwaStatus === 'open'));
  }
  if (f.tokenCategory === 'UPCOMING_EARNINGS' && (f.category === 'ALL' || f.category === 'RWA') && f.earningsDateOf) {
    list = list.filter((m) => f.earningsDateOf!(m.symbol) !== null);
  }
  return { markets: list, searchRank, searchMatched };
}

const num = (v: unknown): number | null => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

/** A market's sortable figures from its statistics; open interest is both sides in USD. */
export function marketSortValues(st: Record<string, unknown> | undefined) {
  const mark = num(st?.mark_price);
  return {
    lastTradePrice: num(st?.last_trade_price),
    dailyPriceChange: num(st?.daily_price_change),
    dailyQuoteVolume: num(st?.daily_quote_token_volume),
    openInterest: twoSidedOpenInterestUsd(st),
    currentFundingRate: num(st?.current_funding_rate),
    markPrice: mark,
    indexPrice: num(st?.index_price),
  };
}

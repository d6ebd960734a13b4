import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { PageLayout } from '../../../app/frame/PageLayout';
import { Tabs } from '../../../app/ui/Tabs';
import { toast } from '../../../app/ui/toast';
import { useResponsive } from '../../../app/ui/responsive';
import { formatCurrency, formatLeverage, formatMarketPrice } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas, selectPerpsMarketsStats, selectSpotMarketsStats } from '../../../core/selectors/marketSelectors';
import { selectTokens } from '../../../core/selectors/tokenSelectors';
import type { Market } from '../../../trading/referenceData/types';
import {
  buildTokenCategories,
  marketCategoryTabs,
  marketSortValues,
  MARKET_TYPES,
  marketTypeLabels,
  selectorMarkets,
  type MarketCategory,
  type MarketTypeFilter,
} from '../../../app/markets/marketRows';
import { nextSorting, pickedColumn, type SortChoice, type SortKey } from '../../../app/markets/sortRows';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { isPlaceholderMarket, maxLeverageOf } from '../../../app/markets/marketKinds';
import { StatCard } from '../shared/StatCard';
import { SymbolCell } from '../shared/SymbolCell';
import { getDaysUntilDate } from './earningsDates';
import { changeTone, formatSignedPercent, recentNewSymbols, showsEarningsButton } from './marketsTable';
import { sortMarketRows } from './marketsSort';
import { MarketsTable, type MarketColumnId } from './MarketsTable';
import '../info.css';
import { CategoryChips } from '../shared/CategoryChips';

type Stats = Record<string, Record<string, unknown> | undefined>;
const EARNINGS = 'UPCOMING_EARNINGS';
const COLUMNS: { id: MarketColumnId; desktopOnly?: boolean }[] = [
  { id: 'symbol' },
  { id: 'lastTradePrice' },
  { id: 'dailyPriceChange', desktopOnly: true },
  { id: 'indexPrice', desktopOnly: true },
  { id: 'markPrice', desktopOnly: true },
  { id: 'dailyQuoteVolume' },
  { id: 'openInterest' },
  { id: 'currentFundingRate', desktopOnly: true },
  { id: 'earningsDate' },
];

function useRequestMarket() {
  const [requestedMarket, setRequested] = useState<string | null>(null);
  const handleRequestMarket = (name: string) => {
    if (!name || name === requestedMarket) return;
    setRequested(name);
    analytics.track('Request Market Button Clicked', { marketName: name });
    toast.success('Request submitted successfully');
  };
  return { requestedMarket, handleRequestMarket };
}

/** The earnings chip: picks the markets with an upcoming earnings report. */
function UpcomingEarningsCategory({ active, onClick, label }: { active: boolean; onClick: () => void; label: string }) {
  return (
    <button
      type="button"
      className={active ? 'qi-range qi-range-on' : 'qi-range'}
      aria-pressed={active}
      data-testid="upcoming-earnings"
      onClick={onClick}
    >
      {label}
    </button>
  );
}

/** Every listed market with prices, volume, open interest and funding; filters, search, sorting and favourites. */
function MarketsPage() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const metas = useAppStore(selectOrderBookMetas);
  const tokens = useAppStore(selectTokens);
  const perpStats = useAppStore(selectPerpsMarketsStats) as Stats;
  const spotStats = useAppStore(selectSpotMarketsStats) as Stats;
  const type = useAppStore<MarketTypeFilter>((s) => s.preferences.selectedMarketType);
  const group = useAppStore((s) => s.preferences.selectedMarketCategory) as MarketCategory;
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  const sorting = useAppStore((s) => s.preferences.tableSortingMarketsPage) as SortChoice[];
  const [search, setSearch] = useState('');
  const [tokenCategory, setTokenCategory] = useState('ALL');
  const [sortedAtSearch, setSortedAtSearch] = useState<string | null>(null);
  const searchNow = useRef(search);
  searchNow.current = search;
  const navigateToMarket = useNavigateToMarket();
  const { requestedMarket, handleRequestMarket } = useRequestMarket();

  useEffect(() => {
    const state = useAppStore.getState();
    state.setPreference('selectedMarketCategory', 'ALL');
    state.setPreference('selectedMarketType', 'ALL');
  }, []);
  useEffect(() => {
    if (!search.trim()) return;
    const timer = setTimeout(() => analytics.track('Market Search Used', { query: search }), 500);
    return () => clearTimeout(timer);
  }, [search]);

  const all = useMemo(() => Object.values<Market>(metas), [metas]);
  const categories = useMemo(
    () => buildTokenCategories({ markets: all, tokens, category: group, type, favorites }),
    [all, tokens, group, type, favorites],
  );
  // The earnings category has its own button after the chips.
  const chipCategories = useMemo(
    () => Object.fromEntries(Object.entries(categories).filter(([k]) => k !== 'UPCOMING_EARNINGS')),
    [categories],
  );
  const result = useMemo(
    () =>
      selectorMarkets(
        all,
        {
          search: search.trim(),
          type,
          category: group,
          tokenCategory,
          rwaStatus: 'all',
          tokenCategories: categories,
          earningsDateOf: getDaysUntilDate,
        },
        t,
      ),
    [all, search, type, group, tokenCategory, categories, t],
  );
  const rows = useMemo(() => {
    const fav = new Set(favorites);
    const withValues = result.markets.map((m) => ({
      market: m,
      symbol: m.symbol,
      isFavorite: fav.has(m.market_id),
      searchRank: result.searchRank?.get(m.market_id),
      values: marketSortValues((m.market_type === 'spot' ? spotStats : perpStats)[m.market_id]),
      earningsDate: getDaysUntilDate(m.symbol),
    }));
    const bySearch = !!result.searchRank && sortedAtSearch !== search;
    return sortMarketRows(withValues, pickedColumn(sorting), bySearch);
  }, [result, favorites, spotStats, perpStats, sorting, sortedAtSearch, search]);

  const highlights = useMemo(() => {
    const perps = all.filter((m) => m.market_type === 'perp' && perpStats[m.market_id]);
    const v = (m: Market) => marketSortValues(perpStats[m.market_id]);
    const by = (f: (m: Market) => number, desc = true) => [...perps].sort((a, b) => (desc ? f(b) - f(a) : f(a) - f(b))).slice(0, 3);
    return {
      oi: by((m) => v(m).openInterest ?? 0),
      gainers: by((m) => v(m).dailyPriceChange ?? 0),
      losers: by((m) => v(m).dailyPriceChange ?? 0, false),
    };
  }, [all, perpStats]);

  // Reads the stored sorting afresh: the throttled table may hold a callback from a few frames ago.
  const pick = useCallback((id: MarketColumnId) => {
    const stored = useAppStore.getState().preferences.tableSortingMarketsPage as SortChoice[];
    const next = nextSorting(pickedColumn(stored), id as SortKey);
    useAppStore.getState().setPreference('tableSortingMarketsPage', next);
    setSortedAtSearch(searchNow.current);
    analytics.track('Market Sort Changed', { sort_by: id, direction: next[1].desc ? 'desc' : 'asc' });
  }, []);
  const openMarket = useCallback(
    (m: Market) => {
      analytics.track('Market Selected', { market_id: m.market_id, symbol: m.symbol });
      navigateToMarket(m);
    },
    [navigateToMarket],
  );
  const chooseType = (next: MarketTypeFilter) => {
    const state = useAppStore.getState();
    state.setPreference('selectedMarketType', next);
    state.setPreference('selectedMarketCategory', 'ALL');
    setTokenCategory('ALL');
  };
  const inEarnings = tokenCategory === EARNINGS;
  const datedMarkets = all.filter((m) => !isPlaceholderMarket(m) && getDaysUntilDate(m.symbol)).length;
  const recents = recentNewSymbols(rows, tokens);
  const columns = useMemo(
    () =>
      COLUMNS.filter(
        (c) =>
          !(isMobile && c.desktopOnly) &&
          !(type === 'SPOT' && ['openInterest', 'currentFundingRate', 'markPrice', 'indexPrice'].includes(c.id)) &&
          (c.id === 'earningsDate'
            ? inEarnings
            : !(inEarnings && (c.id === 'dailyPriceChange' || (isMobile && (c.id === 'dailyQuoteVolume' || c.id === 'openInterest'))))),
      ).map((c) => c.id),
    [isMobile, type, inEarnings],
  );
  const picked = pickedColumn(sorting);
  const name = search.trim().toUpperCase();
  const highlight = (title: string, list: Market[], value: (m: Market) => string, testId: string, timeline = true, empty?: string) => (
    <StatCard
      testId={testId}
      title={timeline ? `${t(title)} · 24h` : t(title)}
      loading={!Object.keys(perpStats).length}
      value={
        // An empty card says why it is empty.
        list.length === 0 && empty ? (
          <p className="qi-note">{empty}</p>
        ) : (
          <ul className="qi-stack" style={{ gap: 4, fontSize: 13, fontWeight: 400, listStyle: 'none', margin: 0, padding: 0 }}>
            {list.map((m) => (
              <li key={m.market_id} className="qi-toolbar">
                <button type="button" className="qi-range" onClick={() => navigateToMarket(m)}>
                  {m.symbol}
                </button>
                {m.market_type === 'perp' && maxLeverageOf(m) !== null && (
                  <span className="qi-badge">{formatLeverage(maxLeverageOf(m)!)}</span>
                )}
                <span className={changeTone(value(m))}>{value(m)}</span>
              </li>
            ))}
          </ul>
        )
      }
    />
  );
  return (
    <PageLayout title={t('markets_title')}>
      <div className="qi-page" data-testid="markets-page">
        <div className="qi-cards">
          {highlight(
            'recents',
            recents.map((r) => r.market),
            (m) => {
              const p = marketSortValues((m.market_type === 'spot' ? spotStats : perpStats)[m.market_id]).lastTradePrice;
              return p === null ? '-' : formatMarketPrice(p, m);
            },
            'recents',
            false,
            t('no_new_markets'),
          )}
          {highlight(
            'top_open_interest',
            highlights.oi,
            (m) => formatCurrency(marketSortValues(perpStats[m.market_id]).openInterest ?? 0, true, 2, true),
            'top-oi',
          )}
          {highlight(
            'top_gainers',
            highlights.gainers,
            (m) => formatSignedPercent(marketSortValues(perpStats[m.market_id]).dailyPriceChange),
            'top-gainers',
          )}
          {highlight(
            'top_losers',
            highlights.losers,
            (m) => formatSignedPercent(marketSortValues(perpStats[m.market_id]).dailyPriceChange),
            'top-losers',
          )}
        </div>
        <div className="qi-toolbar">
          <Tabs
            aria-label={t('market_type')}
            items={MARKET_TYPES.map((k) => ({ key: k, label: t(marketTypeLabels[k]) }))}
            value={type}
            onChange={chooseType}
          />
          <Tabs
            aria-label={t('category')}
            items={marketCategoryTabs(type).map((c) => ({ key: c.key, label: t(c.titleKey) }))}
            value={group}
            onChange={(k) => {
              useAppStore.getState().setPreference('selectedMarketCategory', k);
              setTokenCategory('ALL');
            }}
          />
          <input
            className="qi-search"
            aria-label={t('search')}
            placeholder={t('search')}
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </div>
        <CategoryChips categories={chipCategories} value={tokenCategory} onChange={setTokenCategory}>
          {showsEarningsButton(type, group, datedMarkets) && (
            <UpcomingEarningsCategory active={inEarnings} onClick={() => setTokenCategory(EARNINGS)} label={t('upcoming_earnings')} />
          )}
        </CategoryChips>
        {rows.length ? (
          <MarketsTable rows={rows} columns={columns} picked={picked} onPick={pick} onOpen={openMarket} />
        ) : result.searchMatched ? (
          <p className="qi-note">{t('no_results_matching')}</p>
        ) : (
          <div className="qi-panel" data-testid="request-market">
            <p>{t('market_not_listed_yet', { marketName: name })}</p>
            <button type="button" className="qi-range" disabled={requestedMarket === name} onClick={() => handleRequestMarket(name)}>
              {t(requestedMarket === name ? 'requested_market' : 'request_market', { marketName: name })}
            </button>
          </div>
        )}
      </div>
    </PageLayout>
  );
}

export default MarketsPage;

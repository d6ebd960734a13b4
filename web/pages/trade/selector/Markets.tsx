import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { useResponsive } from '../../../app/ui/responsive';
import { toast } from '../../../app/ui/toast';
import { formatCurrency, formatMarketPrice } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import { twoSidedOpenInterestUsd } from '../../../trading/referenceData/openInterest';
import { selectOrderBookMetas, selectPerpsMarketsStats, selectSpotMarketsStats } from '../../../core/selectors/marketSelectors';
import { selectTokens } from '../../../core/selectors/tokenSelectors';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import {
  buildTokenCategories,
  marketSortValues,
  marketCategoryTabs,
  MARKET_TYPES,
  marketTypeLabels,
  selectorMarkets,
  type MarketCategory,
  type MarketTypeFilter,
  type RwaStatus,
} from '../../../app/markets/marketRows';
import { selectorKeyAction, toggleFavorite } from '../../../app/markets/selectorKeys';
import { nextSorting, pickedColumn, sortSelectorRows, type SortChoice, type SortKey } from '../../../app/markets/sortRows';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { priceChange } from '../../../app/markets/priceChange';
import { moveAlongTabs, tabStop } from '../../../app/ui/rovingFocus';

const SEARCH_INPUT_ID = 'search_input';
const EVENTS = {
  search: 'Market Search Used',
  filters: 'Market Selector Filters Changed',
  selected: 'Market Selected',
  request: 'Request Market Button Clicked',
};

type Stats = Record<string, Record<string, unknown> | undefined>;
const num = (v: unknown): number | null => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

function useRequestMarket() {
  const [requestedMarket, setRequested] = useState<string | null>(null);
  const handleRequestMarket = useCallback(
    (name: string) => {
      if (!name || name === requestedMarket) return;
      setRequested(name);
      analytics.track(EVENTS.request, { marketName: name });
      toast.success('Request submitted successfully');
    },
    [requestedMarket],
  );
  return { requestedMarket, handleRequestMarket };
}

/** The selector's body: filters, search and the market table with keyboard control. */
export function Markets({ onChosen }: { onChosen?: () => void }) {
  const { t } = useTranslation();
  const { isMobile, isTablet } = useResponsive();
  const metas = useAppStore(selectOrderBookMetas);
  const tokens = useAppStore(selectTokens);
  const perpStats = useAppStore(selectPerpsMarketsStats) as Stats;
  const spotStats = useAppStore(selectSpotMarketsStats) as Stats;
  const type = useAppStore<MarketTypeFilter>((s) => s.preferences.selectedMarketType);
  const category = useAppStore((s) => s.preferences.selectedMarketCategory) as MarketCategory;
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  const [search, setSearch] = useState('');
  const [tokenCategory, setTokenCategory] = useState('ALL');
  const [rwaStatus, setRwaStatus] = useState<RwaStatus>('all');
  const [selected, setSelected] = useState<number | null>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const tableRef = useRef<HTMLDivElement>(null);
  const navigateToMarket = useNavigateToMarket();
  const { requestedMarket, handleRequestMarket } = useRequestMarket();

  const all = useMemo(() => Object.values<Market>(metas), [metas]);
  const tokenCategories = useMemo(
    () => buildTokenCategories({ markets: all, tokens, category, type, favorites }),
    [all, tokens, category, type, favorites],
  );
  const result = useMemo(
    () => selectorMarkets(all, { search, type, category, tokenCategory, rwaStatus, tokenCategories }, t),
    [all, search, type, category, tokenCategory, rwaStatus, tokenCategories, t],
  );
  const sortingKey = type === 'SPOT' ? 'tableSortingSpotMarkets' : 'tableSortingMarkets';
  const sorting = useAppStore((s) => s.preferences[sortingKey]) as SortChoice[];
  const [pickedSinceSearch, setPickedSinceSearch] = useState(false);
  useEffect(() => setPickedSinceSearch(false), [search]);
  const rows = useMemo(() => {
    const fav = new Set(favorites);
    const withValues = result.markets.map((m) => {
      const st = (m.market_type === 'spot' ? spotStats : perpStats)[m.market_id];
      return {
        market: m,
        symbol: m.symbol,
        isFavorite: fav.has(m.market_id),
        searchRank: result.searchRank?.get(m.market_id),
        values: marketSortValues(st),
      };
    });
    return sortSelectorRows(withValues, pickedColumn(sorting), !!result.searchRank && !pickedSinceSearch).map((r) => r.market);
  }, [result, favorites, sorting, pickedSinceSearch, perpStats, spotStats]);
  const pickColumn = (id: SortKey) => {
    const next = nextSorting(pickedColumn(sorting), id);
    useAppStore.getState().setPreference(sortingKey, next);
    setPickedSinceSearch(true);
    analytics.track('Market Sort Changed', { sort_by: id, direction: next[1].desc ? 'desc' : 'asc' });
  };

  useEffect(() => setSelected(null), [search, tokenCategory, type, category]);
  useEffect(() => {
    if (!isMobile) searchRef.current?.focus();
  }, [isMobile]);
  useEffect(() => {
    if (!search) return;
    const timer = setTimeout(() => analytics.track(EVENTS.search, { query: search }), 500);
    return () => clearTimeout(timer);
  }, [search]);

  const trackFilter = (changedFilter: string, changedValue: string, current: Record<string, string>) =>
    analytics.track(EVENTS.filters, {
      changedFilter,
      changedValue,
      currentFilters: { marketType: type, marketCategory: category, tokenCategory, rwaStatusFilter: rwaStatus, ...current },
    });
  const chooseType = (next: MarketTypeFilter) => {
    const state = useAppStore.getState();
    state.setPreference('selectedMarketType', next);
    state.setPreference('selectedMarketCategory', 'ALL');
    setTokenCategory('ALL');
    trackFilter('marketType', next, { marketType: next, marketCategory: 'ALL', tokenCategory: 'ALL' });
  };
  const chooseCategory = (next: MarketCategory) => {
    useAppStore.getState().setPreference('selectedMarketCategory', next);
    setTokenCategory('ALL');
    trackFilter('marketCategory', next, { marketCategory: next, tokenCategory: 'ALL' });
  };

  const chooseTokenCategory = (next: string) => {
    setTokenCategory(next);
    trackFilter('tokenCategory', next, { tokenCategory: next });
  };
  const chooseRwaStatus = (next: RwaStatus) => {
    setRwaStatus(next);
    trackFilter('rwaStatusFilter', next, { rwaStatusFilter: next });
  };

  const choose = useCallback(
    (m: Market) => {
      analytics.track(EVENTS.selected, { market_id: m.market_id, symbol: m.symbol });
      useAppStore.setState({ showMarketSelector: false });
      navigateToMarket(m);
      onChosen?.();
    },
    [navigateToMarket, onChosen],
  );

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const target = e.target as HTMLElement | null;
      const inSearch = target?.id === SEARCH_INPUT_ID;
      const tag = target?.tagName;
      const inOtherField = !inSearch && (tag === 'INPUT' || tag === 'TEXTAREA' || !!target?.isContentEditable);
      const action = selectorKeyAction({
        key: e.key,
        altKey: e.altKey,
        inSearch,
        inOtherField,
        searchText: search,
        rowCount: rows.length,
        selected,
      });
      if (!action) return;
      e.preventDefault();
      switch (action.type) {
        case 'request':
          handleRequestMarket(search.trim().toUpperCase());
          break;
        case 'focusSearch':
          searchRef.current?.focus();
          setSelected(null);
          break;
        case 'select':
          setSelected(action.index);
          break;
        case 'favorite': {
          const state = useAppStore.getState();
          state.setPreference('favoriteMarkets', toggleFavorite(state.preferences.favoriteMarkets, rows[action.index].market_id));
          setSelected(action.nextIndex);
          break;
        }
        case 'choose':
          choose(rows[action.index]);
          break;
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [rows, selected, search, choose, handleRequestMarket]);

  useEffect(() => {
    if (selected === null) return;
    const row = tableRef.current?.querySelector<HTMLElement>(`[data-row-index="${selected}"]`);
    row?.scrollIntoView?.({ block: 'nearest' });
  }, [selected]);

  const tokenTabs = Object.keys(tokenCategories).filter((k) => k !== 'UPCOMING_EARNINGS');
  const fav = new Set(favorites);
  const trimmed = search.trim().toUpperCase();

  return (
    <div className={isMobile ? 'qt-markets qt-markets-mobile' : 'qt-markets'} data-testid="markets">
      {!isMobile && (
        <div className="qt-markets-sidebar" role="group">
          {MARKET_TYPES.map((k) => (
            <button
              key={k}
              type="button"
              aria-pressed={type === k}
              className={type === k ? 'qt-selected' : ''}
              onClick={() => type !== k && chooseType(k)}
            >
              {t(marketTypeLabels[k])}
            </button>
          ))}
        </div>
      )}
      <div className="qt-markets-main">
        {isMobile && (
          <div className="qt-tabs" role="tablist" onKeyDown={moveAlongTabs}>
            {MARKET_TYPES.map((k) => (
              <button
                key={k}
                role="tab"
                type="button"
                aria-selected={type === k}
                tabIndex={tabStop(type === k)}
                onClick={() => type !== k && chooseType(k)}
              >
                {t(marketTypeLabels[k])}
              </button>
            ))}
          </div>
        )}
        <div className="qt-markets-header">
          <input
            id={SEARCH_INPUT_ID}
            ref={searchRef}
            className="qt-search"
            placeholder={t('search_placeholder')}
            value={search}
            onChange={(e) => setSearch(e.target.value)}
            autoComplete="off"
            data-testid="market-search"
          />
          {isMobile ? (
            <select
              className="qt-select"
              value={category}
              onChange={(e) => chooseCategory(e.target.value as MarketCategory)}
              data-testid="market-categories"
            >
              {marketCategoryTabs(type).map((c) => (
                <option key={c.key} value={c.key}>
                  {c.key === 'ALL' ? t('type') : t(c.titleKey)}
                </option>
              ))}
            </select>
          ) : (
            <div className="qt-tabs" role="tablist" data-testid="market-categories">
              {marketCategoryTabs(type).map((c) => (
                <button key={c.key} role="tab" type="button" aria-selected={category === c.key} onClick={() => chooseCategory(c.key)}>
                  {t(c.titleKey)}
                </button>
              ))}
            </div>
          )}
          {isMobile && tokenTabs.length > 1 && (
            <select
              className="qt-select"
              value={tokenCategory}
              onChange={(e) => chooseTokenCategory(e.target.value)}
              data-testid="token-categories"
            >
              {tokenTabs.map((k) => (
                <option key={k} value={k}>
                  {k === 'ALL' ? t('category') : t(tokenCategories[k].titleKey)}
                </option>
              ))}
            </select>
          )}
          {isMobile && category === 'RWA' && (
            <select
              className="qt-select"
              value={rwaStatus}
              onChange={(e) => chooseRwaStatus(e.target.value as RwaStatus)}
              aria-label={t('status')}
            >
              <option value="all">{t('status')}</option>
              <option value="open">{t('open')}</option>
              <option value="closed">{t('closed')}</option>
            </select>
          )}
        </div>
        {!isMobile && tokenTabs.length > 1 && (
          <div className="qt-tabs qt-tabs-small" role="tablist" onKeyDown={moveAlongTabs}>
            {tokenTabs.map((k) => (
              <button
                key={k}
                role="tab"
                type="button"
                aria-selected={tokenCategory === k}
                tabIndex={tabStop(tokenCategory === k)}
                onClick={() => chooseTokenCategory(k)}
              >
                {t(tokenCategories[k].titleKey)}
              </button>
            ))}
          </div>
        )}
        <MarketsHeaderRow compact={isMobile} spot={type === 'SPOT'} sorting={pickedColumn(sorting)} onPick={pickColumn} />
        <div className="qt-markets-table" ref={tableRef} role="listbox" aria-label={t('open_markets')} data-testid="markets-table">
          {rows.length === 0 ? (
            result.searchMatched || !trimmed ? (
              <div className="qt-empty">{t('no_results_matching')}</div>
            ) : (
              <div className="qt-empty" data-testid="request-market">
                <div>{t('market_not_listed_yet', { marketName: trimmed })}</div>
                <button type="button" disabled={requestedMarket === trimmed} onClick={() => handleRequestMarket(trimmed)}>
                  {t(requestedMarket === trimmed ? 'requested_market' : 'request_market', { marketName: trimmed })}
                </button>
              </div>
            )
          ) : (
            rows.map((m, i) => (
              <MarketRow
                key={m.market_id}
                market={m}
                index={i}
                selected={i === selected}
                favorite={fav.has(m.market_id)}
                stats={m.market_type === 'spot' ? spotStats[m.market_id] : perpStats[m.market_id]}
                compact={isMobile}
                onChoose={choose}
              />
            ))
          )}
        </div>
        {!isMobile && !isTablet && <MarketSelectorShortcuts canRequestTicker={search.trim() !== ''} />}
      </div>
    </div>
  );
}

const COLUMNS: { key: SortKey; title: string; perpOnly?: boolean; desktopOnly?: boolean }[] = [
  { key: 'symbol', title: 'market' },
  { key: 'lastTradePrice', title: 'last_price' },
  { key: 'dailyPriceChange', title: '24h', desktopOnly: true },
  { key: 'dailyQuoteVolume', title: 'volume', desktopOnly: true },
  { key: 'openInterest', title: 'open_interest', desktopOnly: true, perpOnly: true },
  { key: 'currentFundingRate', title: '8hr_funding', desktopOnly: true, perpOnly: true },
];

function MarketsHeaderRow({
  compact,
  spot,
  sorting,
  onPick,
}: {
  compact: boolean;
  spot: boolean;
  sorting: SortChoice | null;
  onPick: (k: SortKey) => void;
}) {
  const { t } = useTranslation();
  return (
    <div className="qt-market-row qt-market-head" role="row">
      {COLUMNS.filter((c) => !(compact && c.desktopOnly)).map((c) =>
        spot && c.perpOnly ? (
          <span key={c.key} />
        ) : (
          <button
            key={c.key}
            type="button"
            onClick={() => onPick(c.key)}
            aria-sort={sorting?.id === c.key ? (sorting.desc ? 'descending' : 'ascending') : undefined}
          >
            {t(c.title)}
            {sorting?.id === c.key ? (sorting.desc ? ' ↓' : ' ↑') : ''}
          </button>
        ),
      )}
    </div>
  );
}

const MarketRow = memo(function MarketRow(p: {
  market: Market;
  index: number;
  selected: boolean;
  favorite: boolean;
  stats: Record<string, unknown> | undefined;
  compact: boolean;
  onChoose: (m: Market) => void;
}) {
  const { market: m, stats } = p;
  const placeholder = isPlaceholderMarket(m);
  const last = num(stats?.last_trade_price);
  const change = num(stats?.daily_price_change);
  const volume = num(stats?.daily_quote_token_volume);
  const oi = twoSidedOpenInterestUsd(stats);
  const funding = num(stats?.current_funding_rate);
  return (
    <div
      role="option"
      aria-selected={p.selected}
      className={p.selected ? 'qt-market-row qt-selected' : 'qt-market-row'}
      data-row-index={p.index}
      data-symbol={m.symbol}
      data-testid="market-row"
      onClick={() => p.onChoose(m)}
      // The search field moves the selection with the arrow keys and Enter chooses it there; a row
      // that has focus some other way answers Enter too.
      onKeyDown={(e) => {
        if (e.key === 'Enter') p.onChoose(m);
      }}
    >
      <span className="qt-market-symbol">
        {p.favorite && (
          <span className="qt-star" aria-label="favorite">
            ★
          </span>
        )}
        {m.symbol}
      </span>
      <span>{placeholder || last === null ? '-' : formatMarketPrice(last, m)}</span>
      {!p.compact && (
        <>
          <span className={change === null ? '' : priceChange(change).className}>
            {change === null ? '-' : priceChange(change, { plus: false }).text}
          </span>
          <span>{volume === null ? '-' : formatCurrency(volume, true, 2, true)}</span>
          <span data-col="openInterest">{oi === null ? '-' : formatCurrency(oi, true, 2, true)}</span>
          <span>{funding === null ? '-' : `${(funding * 8).toFixed(4)}%`}</span>
        </>
      )}
    </div>
  );
});

const isApple = () => typeof navigator !== 'undefined' && /Mac|iPhone|iPad|iPod/.test(navigator.platform);

function MarketSelectorShortcuts({ canRequestTicker }: { canRequestTicker: boolean }) {
  const { t } = useTranslation();
  const pairs: [string, string[]][] = [
    ['open', ['⌘', 'K']],
    ['navigate', ['↑', '↓']],
    ['choose_market', ['Enter / Space']],
    ['add_to_favorites', ['F']],
    ['search', ['S']],
    ...(canRequestTicker ? ([['request_ticker', [isApple() ? '⌥' : 'Alt', 'Enter']]] as [string, string[]][]) : []),
    ['close', ['Esc']],
  ];
  return (
    <div className="qt-shortcuts" data-testid="selector-shortcuts">
      {pairs.map(([label, keys]) => (
        <span key={label}>
          {t(label)}{' '}
          {keys.map((k) => (
            <kbd key={k}>{k}</kbd>
          ))}
        </span>
      ))}
    </div>
  );
}

import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PageLayout } from '../../../app/frame/PageLayout';
import { Tabs } from '../../../app/ui/Tabs';
import { formatPercent } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { isMarketHidden, selectOrderBookMetas, selectPerpsMarketsStats } from '../../../core/selectors/marketSelectors';
import { selectTokens } from '../../../core/selectors/tokenSelectors';
import { compareMissingLast } from '../../../trading/infoRisk/fundingComparison';
import { formatOpenInterestCap, fundingBounds, openInterestCapMillions } from '../../../trading/infoRisk/riskParameters';
import type { Market } from '../../../trading/referenceData/types';
import { searchByQuery } from '../../../stream/search/searchByQuery';
import { buildTokenCategories, marketCategoryTabs, type MarketCategory } from '../../../app/markets/marketRows';
import { type SortChoice } from '../../../app/markets/sortRows';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { SymbolCell } from '../shared/SymbolCell';
import { usePerpsPageSetup } from '../shared/usePerpsPageSetup';
import '../info.css';
import { CategoryChips } from '../shared/CategoryChips';
import { riskSort, type RiskSortId as SortId } from './riskSort';

type Stats = Record<string, Record<string, unknown> | undefined>;
const money = (v: unknown) => (v === undefined || v === null || v === '' ? '-' : `$${Number(v).toFixed(2)}`);
const numOrUndefined = (v: unknown) => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? undefined : Number(v));

/** Each perpetual market's mark and index price, open-interest cap, maintenance margin and funding bounds. */
function FundingRiskParametersPage() {
  const { t } = useTranslation();
  usePerpsPageSetup();
  const metas = useAppStore(selectOrderBookMetas);
  const stats = useAppStore(selectPerpsMarketsStats) as Stats;
  const tokens = useAppStore(selectTokens);
  const group = useAppStore((s) => s.preferences.selectedMarketCategory) as MarketCategory;
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  // The chosen column persists; favourites stay on top of it.
  const stored = useAppStore((s) => s.preferences.tableSortingMarketRisk) as SortChoice[];
  const sort = riskSort(stored);
  const [search, setSearch] = useState('');
  const [sortedAtSearch, setSortedAtSearch] = useState<string | null>(null);
  const choose = (id: SortId) => {
    useAppStore.getState().setPreference('tableSortingMarketRisk', [
      { id: 'favorite', desc: false },
      { id, desc: sort.id === id ? !sort.desc : true },
    ]);
    setSortedAtSearch(search);
  };
  const [tokenCategory, setTokenCategory] = useState('ALL');
  const navigateToMarket = useNavigateToMarket();
  const markets = useMemo(
    () => Object.values<Market>(metas).filter((m) => m.market_type === 'perp' && m.status === 'active' && !isMarketHidden(m)),
    [metas],
  );
  const categories = useMemo(
    () => buildTokenCategories({ markets, tokens, category: group, type: 'PERPS', favorites }),
    [markets, tokens, group, favorites],
  );
  const rows = useMemo(() => {
    let list = search.trim() ? searchByQuery(markets, search.trim(), t, (m) => m.symbol) : markets;
    // The search rank leads until the user picks a column for this search text.
    const ranked = !!search.trim() && sortedAtSearch !== search;
    const coins = categories[tokenCategory]?.coins;
    if (coins) list = list.filter((m) => coins.includes(m.symbol));
    const fav = new Set(favorites);
    const value = (m: Market, id: SortId) => {
      const st = stats[m.market_id];
      if (id === 'openInterestCap') return openInterestCapMillions(st?.open_interest_limit as string) ?? undefined;
      if (id === 'maintenanceMargin') return m.market_type === 'perp' ? numOrUndefined(m.maintenance_margin_fraction) : undefined;
      return numOrUndefined(st?.[id === 'markPrice' ? 'mark_price' : 'index_price']);
    };
    const withRank = list.map((m, rank) => ({ m, rank }));
    return withRank
      .sort((a, b) =>
        ranked
          ? a.rank - b.rank
          : Number(fav.has(b.m.market_id)) - Number(fav.has(a.m.market_id)) ||
            compareMissingLast(value(a.m, sort.id), value(b.m, sort.id), sort.desc),
      )
      .map((r) => r.m);
  }, [markets, search, sortedAtSearch, categories, tokenCategory, favorites, stats, sort.id, sort.desc, t]);
  const loading = markets.length > 0 && !Object.keys(stats).length;
  const header = (id: SortId | null, key: string) => (
    <th key={key} aria-sort={id && sort.id === id ? (sort.desc ? 'descending' : 'ascending') : undefined}>
      {id ? (
        <button type="button" onClick={() => choose(id)}>
          {t(key)}
          {sort.id === id ? (sort.desc ? ' ↓' : ' ↑') : ''}
        </button>
      ) : (
        t(key)
      )}
    </th>
  );
  return (
    <PageLayout title={t('funding_market_risk_parameters')}>
      <div className="qi-page" data-testid="risk-parameters-page">
        <div className="qi-toolbar">
          <Tabs
            aria-label={t('category')}
            items={marketCategoryTabs('PERPS').map((c) => ({ key: c.key, label: t(c.titleKey) }))}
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
        <CategoryChips categories={categories} value={tokenCategory} onChange={setTokenCategory} />
        <div className="qi-table-wrap">
          <table className="qi-table" data-testid="risk-table">
            <thead>
              <tr>
                {header(null, 'market')}
                {header('markPrice', 'mark_price')}
                {header('indexPrice', 'index_price')}
                {header('openInterestCap', 'open_interest_cap')}
                {header('maintenanceMargin', 'maintenance_margin_requirement_title')}
                {header(null, 'min_funding')}
                {header(null, 'max_funding')}
              </tr>
            </thead>
            <tbody>
              {!loading &&
                rows.map((m) => {
                  const st = stats[m.market_id];
                  const bounds = fundingBounds(st?.funding_clamp_big as string);
                  const mmf = m.market_type === 'perp' ? numOrUndefined(m.maintenance_margin_fraction) : undefined;
                  return (
                    <tr key={m.market_id} className="qi-clickable" data-testid={`risk-row-${m.symbol}`} onClick={() => navigateToMarket(m)}>
                      <td>
                        <SymbolCell market={m} />
                      </td>
                      <td>{money(st?.mark_price)}</td>
                      <td>{money(st?.index_price)}</td>
                      <td data-col="cap">{formatOpenInterestCap(st?.open_interest_limit as string)}</td>
                      <td data-col="mm">{mmf === undefined ? '-' : formatPercent(mmf / 10_000)}</td>
                      <td data-col="min">{bounds.min}</td>
                      <td data-col="max">{bounds.max}</td>
                    </tr>
                  );
                })}
            </tbody>
          </table>
          {loading && <p className="qi-note">...</p>}
        </div>
      </div>
    </PageLayout>
  );
}

export default FundingRiskParametersPage;

import { useQuery } from '@tanstack/react-query';
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Tabs } from '../../../app/ui/Tabs';
import { useResponsive } from '../../../app/ui/responsive';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { selectActiveOrderBookMetas, selectAllowedMarketIds } from '../../../core/selectors/marketSelectors';
import { selectTokens } from '../../../core/selectors/tokenSelectors';
import { searchByQuery } from '../../../stream/search/searchByQuery';
import {
  compareMissingLast,
  FUNDING_DIFFS,
  fundingCellColor,
  FUNDING_COLORS,
  fundingRows,
  formatFundingCell,
  type FundingColumn,
  type FundingRateAnswer,
  type TimeUnit,
} from '../../../trading/infoRisk/fundingComparison';
import type { Market } from '../../../trading/referenceData/types';
import { buildTokenCategories, marketCategoryTabs, type MarketCategory } from '../../../app/markets/marketRows';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { CategoryChips } from '../shared/CategoryChips';
import { MobileTableCards } from '../../../app/ui/MobileTableCards';
import '../../../app/styles/account.css';

const COLUMNS: { id: FundingColumn; header: string }[] = [
  { id: 'quorlin', header: 'Quorlin' },
  { id: 'hyperliquid', header: 'Hyperliquid' },
  { id: 'quorlin_hyperliquid', header: 'Quorlin-HL Arb' },
  { id: 'binance', header: 'Binance' },
  { id: 'quorlin_binance', header: 'Quorlin-Binance Arb' },
  { id: 'bybit', header: 'Bybit' },
  { id: 'quorlin_bybit', header: 'Quorlin-Bybit Arb' },
];
const TIME_TABS: { key: TimeUnit; text: string }[] = [
  { key: '1h', text: 'hourly' },
  { key: '8h', text: '8hrs' },
  { key: 'day', text: 'day' },
  { key: 'week', text: 'week' },
  { key: 'month', text: 'month' },
  { key: 'year', text: 'year' },
];

export function FundingComparison({ unit, onUnit }: { unit: TimeUnit; onUnit: (u: TimeUnit) => void }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const rates = useQuery({
    queryKey: ['fundingRates'],
    queryFn: async (): Promise<FundingRateAnswer[]> => (await apiRegistry.fundingApi.fundingRates()).funding_rates,
  });
  const active = useAppStore(selectActiveOrderBookMetas);
  const allowed = useAppStore(selectAllowedMarketIds);
  const tokens = useAppStore(selectTokens);
  const group = useAppStore((s) => s.preferences.selectedMarketCategory) as MarketCategory;
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  const [search, setSearch] = useState('');
  const [tokenCategory, setTokenCategory] = useState('ALL');
  const [sort, setSort] = useState<{ id: FundingColumn; desc: boolean } | null>(null);
  const navigateToMarket = useNavigateToMarket();
  const markets = useMemo(() => Object.values<Market>(active), [active]);
  const byId = useMemo(() => new Map(markets.map((m) => [m.market_id, m])), [markets]);
  const categories = useMemo(
    () => buildTokenCategories({ markets, tokens, category: group, type: 'PERPS', favorites }),
    [markets, tokens, group, favorites],
  );
  const rows = useMemo(() => {
    let list = fundingRows(rates.data ?? [], unit, new Set(byId.keys())).filter((r) => allowed.has(r.marketId));
    if (search.trim()) list = searchByQuery(list, search.trim(), t, (r) => byId.get(r.marketId)!.symbol);
    const coins = categories[tokenCategory]?.coins;
    if (coins) list = list.filter((r) => coins.includes(byId.get(r.marketId)!.symbol));
    return sort ? [...list].sort((a, b) => compareMissingLast(a[sort.id], b[sort.id], sort.desc)) : list;
  }, [rates.data, unit, byId, allowed, search, t, categories, tokenCategory, sort]);
  // Phones show one card per market: the symbol, then each rate under its exchange.
  const cards = useMemo(
    () => rows.map((r) => ({ row: r, market: byId.get(r.marketId)!, onRowClick: () => navigateToMarket(byId.get(r.marketId)!) })),
    [rows, byId, navigateToMarket],
  );
  const cardColumns = useMemo<ColumnDef<(typeof cards)[number]>[]>(
    () => [
      {
        id: 'market',
        header: t('market'),
        meta: { noHeaderOnMobile: true },
        cell: ({ row }) => <strong>{row.original.market.symbol}</strong>,
      },
      ...COLUMNS.map((c): ColumnDef<(typeof cards)[number]> => ({
        id: c.id,
        header: c.header,
        cell: ({ row }) => (
          <span style={{ color: fundingCellColor(row.original.row[c.id], (FUNDING_DIFFS as readonly string[]).includes(c.id)) }}>
            {formatFundingCell(row.original.row[c.id])}
          </span>
        ),
      })),
    ],
    [t],
  );
  const cardTable = useReactTable({
    data: cards,
    columns: cardColumns,
    getCoreRowModel: getCoreRowModel(),
    getRowId: (r) => String(r.row.marketId),
  });
  return (
    <div className="qi-stack" data-testid="funding-comparison">
      <div className="qi-toolbar">
        <Tabs aria-label={t('time')} items={TIME_TABS.map((u) => ({ key: u.key, label: t(u.text) }))} value={unit} onChange={onUnit} />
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
        <span className="qi-legend">
          <span className="qi-swatch" style={{ background: FUNDING_COLORS.negative }} /> {'<'} 0% ≤{' '}
          <span className="qi-swatch" style={{ background: FUNDING_COLORS.neutral }} /> ≤ 0.01% {'<'}{' '}
          <span className="qi-swatch" style={{ background: FUNDING_COLORS.positive }} />
        </span>
      </div>
      <CategoryChips categories={categories} value={tokenCategory} onChange={setTokenCategory} />
      {isMobile ? (
        <div data-testid="funding-cards">
          <MobileTableCards table={cardTable} isLoading={rates.isLoading} />
        </div>
      ) : (
        <div className="qi-table-wrap">
          <table className="qi-table qi-table-centre" data-testid="funding-table">
            <thead>
              <tr>
                <th>{t('market')}</th>
                {COLUMNS.map((c) => (
                  <th key={c.id} aria-sort={sort?.id === c.id ? (sort.desc ? 'descending' : 'ascending') : undefined}>
                    <button type="button" onClick={() => setSort((s) => ({ id: c.id, desc: s?.id === c.id ? !s.desc : true }))}>
                      {c.header}
                      {sort?.id === c.id ? (sort.desc ? ' ↓' : ' ↑') : ''}
                    </button>
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => {
                const m = byId.get(r.marketId)!;
                return (
                  <tr key={r.marketId} className="qi-clickable" data-testid={`funding-row-${m.symbol}`} onClick={() => navigateToMarket(m)}>
                    <td>{m.symbol}</td>
                    {COLUMNS.map((c) => (
                      <td
                        key={c.id}
                        data-col={c.id}
                        style={{ color: fundingCellColor(r[c.id], (FUNDING_DIFFS as readonly string[]).includes(c.id)) }}
                      >
                        {formatFundingCell(r[c.id])}
                      </td>
                    ))}
                  </tr>
                );
              })}
            </tbody>
          </table>
          {rates.isLoading && <p className="qi-note">...</p>}
        </div>
      )}
    </div>
  );
}

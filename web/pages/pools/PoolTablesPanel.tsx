// The pool page's tables: the pool account's positions, trades, funding and transfers, and the
// current account's own mints and burns in this pool. The tables are the portfolio's, pointed at the pool.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { analytics, EVENTS } from '../../app/analytics';
import { Input } from '../../app/ui/Input';
import { useAppStore } from '../../core/store/appStore';
import { selectPositions } from '../../core/selectors/accountSelectors';
import { selectPerpsOrderBookMetas } from '../../core/selectors/marketSelectors';
import { TabBar } from '../../app/ui/TabBar';
import { TableToolbar } from '../portfolio';
import { TableAuthGate } from '../portfolio';
import type { NavigateToMarket } from '../portfolio';
import { PositionsTable } from '../portfolio';
import { TradeHistoryTable } from '../portfolio';
import { FundingHistoryTable } from '../portfolio';
import { TransferHistoryTable } from '../portfolio';
import type { PositionRow } from '../portfolio';
import { strategyLabel } from './PoolStrategyRows';
import '../../app/styles/portfolio.css';
import { resetTableFilters } from '../../core/store/tableFilterActions';

const TABS = ['positions', 'trade_history', 'funding_history', 'transfers', 'my_activity'] as const;
const POOL_SHARE_TYPES = ['L2MintShares', 'L2BurnShares'] as const;

type PoolMarket = { symbol?: string; strategy_index?: number };

/** A position shows when its market's symbol holds the search text (case aside) and, with a strategy chosen, the market runs under it. */
export function positionShown(market: PoolMarket | undefined, search: string, strategy: number | null): boolean {
  if (strategy !== null && Number(market?.strategy_index) !== strategy) return false;
  return (market?.symbol ?? '').toLowerCase().includes(search.trim().toLowerCase());
}

export function PoolTablesPanel({
  pool,
  strategies,
  strategy,
  onStrategy,
}: {
  pool: number;
  strategies: readonly unknown[];
  strategy: number | null;
  onStrategy: (position: number | null) => void;
}) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const [tab, setTab] = useState<string>('positions');
  const [search, setSearch] = useState('');
  const positions = useAppStore((s) => selectPositions(s, { accountIndex: pool }));
  const markets = useAppStore(selectPerpsOrderBookMetas) as Record<string, PoolMarket | undefined>;
  const shown = useMemo(
    () => Object.keys(positions).filter((id) => positionShown(markets[id], search, strategy)).length,
    [positions, markets, search, strategy],
  );
  const include = useMemo(
    () => (search.trim() || strategy !== null ? (r: PositionRow) => positionShown(r.market, search, strategy) : undefined),
    [search, strategy],
  );
  const navigateToMarket: NavigateToMarket = useCallback(
    ({ symbol }) => {
      navigate(`/trade/${symbol.replace('/', '_')}`);
    },
    [navigate],
  );
  // The empty state's reset clears the search and the strategy along with the table's own filters.
  const resetFilters = useCallback(() => {
    setSearch('');
    onStrategy(null);
    resetTableFilters();
  }, [onStrategy]);
  const selectTab = useCallback((key: string) => {
    setTab(key);
    analytics.track(EVENTS.TABLES_TAB_CHANGED, { tab: key, source: 'public_pool' });
  }, []);
  const tables: Record<(typeof TABS)[number], () => ReactNode> = {
    positions: () => (
      <PositionsTable
        accountIndex={pool}
        isPublicPool
        navigateToMarket={navigateToMarket}
        include={include}
        onResetCustomFilters={resetFilters}
      />
    ),
    trade_history: () => <TradeHistoryTable accountIndex={pool} isPublicPool />,
    funding_history: () => <FundingHistoryTable accountIndex={pool} isPublicPool />,
    transfers: () => <TransferHistoryTable accountIndex={pool} poolOwnView />,
    my_activity: () => (
      <TableAuthGate selectedTab="my_activity">
        <TransferHistoryTable types={POOL_SHARE_TYPES} counterparty={pool} />
      </TableAuthGate>
    ),
  };
  return (
    <section className="qp-panel q-pool-tables" data-testid="pool-tables-panel" aria-label={t('positions', 'Positions')}>
      <TableToolbar className="qp-header">
        <TabBar
          tabs={TABS.map((key) => ({ key, text: t(key), tabDataTestId: `pool-tables-tab-${key}` }))}
          selectedTabKey={tab}
          setSelectedTabKey={selectTab}
          totals={{ positions: shown }}
        />
        {tab === 'positions' && strategies.length > 0 && (
          <select
            className="q-pool-select"
            aria-label={t('strategy')}
            data-testid="pool-positions-strategy"
            value={strategy ?? 'all'}
            onChange={(e) => onStrategy(e.target.value === 'all' ? null : Number(e.target.value))}
          >
            <option value="all">{t('all')}</option>
            {strategies.map((_, i) =>
              i === 1 ? null : (
                <option key={i} value={i}>
                  {strategyLabel(i, t, i18n)}
                </option>
              ),
            )}
          </select>
        )}
        {tab === 'positions' && (
          <Input
            aria-label={t('search_placeholder')}
            placeholder={t('search_placeholder')}
            value={search}
            size="sm"
            data-testid="pool-positions-search"
            onChange={(e) => setSearch(e.target.value)}
          />
        )}
      </TableToolbar>
      <div className="qp-content q-pool-tables-content">{tables[tab as (typeof TABS)[number]]()}</div>
    </section>
  );
}

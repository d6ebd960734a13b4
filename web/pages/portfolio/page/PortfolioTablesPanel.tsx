// The portfolio page's account tables: the trade page's tabs plus assets, histories, funds and pool shares.
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { analytics, EVENTS } from '../../../app/analytics';
import { useAppStore } from '../../../core/store/appStore';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { useResponsive } from '../../../app/ui/responsive';
import { OpenOrdersTable } from '../orders/OpenOrdersTable';
import { PositionsTable } from '../positions/PositionsTable';
import { TabBar } from '../../../app/ui/TabBar';
import { TableAuthGate } from '../frame/TableAuthGate';
import { ColumnFilterDropdown } from '../frame/ColumnFilterDropdown';
import { FILTERS_OF_TAB, TableFilters } from '../frame/TableFilters';
import { ChannelGate } from '../frame/ChannelGate';
import { AssetsTable } from '../assets/AssetsTable';
import { OrderHistoryTable } from '../history/OrderHistoryTable';
import { TradeHistoryTable } from '../history/TradeHistoryTable';
import { FundingHistoryTable } from '../history/FundingHistoryTable';
import { LiquidationsTable } from '../history/LiquidationsTable';
import { DepositHistoryTable, TransferHistoryTable, WithdrawalHistoryTable } from '../funds/FundsTables';
import { PoolSharesTable } from '../funds/PoolSharesTable';
import { useOpenTradePage } from '../frame/openMarket';
import { useTableCounts } from '../frame/useTableCounts';
import { memberOf } from '../../../core/memberOf';

const TAB_KEYS = [
  ['positions', 'Positions'],
  ['assets', 'Assets'],
  ['open_orders', 'Open Orders'],
  ['twap', 'TWAP'],
  ['order_history', 'Order History'],
  ['trade_history', 'Trade History'],
  ['funding_history', 'Funding History'],
  ['liquidations', 'Liquidations'],
  ['public_pools', 'Public Pools'],
  ['deposits', 'Deposits'],
  ['withdrawals', 'Withdrawals'],
  ['transfers', 'Transfers'],
] as const;

/** The tab a navigation asks for (the funds flows land on their history), when it is one of ours. */
function requestedTab(state: unknown): string | undefined {
  const tab = memberOf(state, 'tab');
  return TAB_KEYS.find(([key]) => key === tab)?.[0];
}

export function PortfolioTablesPanel() {
  const { t } = useTranslation();
  const location = useLocation();
  const [tab, setTab] = useState(() => requestedTab(location.state) ?? 'positions');
  // Each navigation has its own key, so arriving again with the same tab still switches back to it.
  useEffect(() => {
    const asked = requestedTab(location.state);
    if (asked) setTab(asked);
  }, [location.key, location.state]);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const existence = useAppStore((s) => s.accountExistence);
  const totals = useTableCounts(accountIndex);
  const canTrade = useCanTrade();
  const { isMobile } = useResponsive();
  const navigateToMarket = useOpenTradePage();
  const selectTab = useCallback((key: string) => {
    setTab(key);
    analytics.track(EVENTS.TABLES_TAB_CHANGED, { tab: key, source: 'portfolio' });
  }, []);
  const redirectToOrders = useCallback(() => selectTab('open_orders'), [selectTab]);
  if (typeof accountIndex !== 'number') return null;
  const common = { accountIndex, allowActions: canTrade, navigateToMarket };
  const tables: Record<string, () => ReactNode> = {
    positions: () => (
      <ChannelGate channel={`account_all_positions_fe/${accountIndex}`} type="positions">
        <PositionsTable {...common} redirectToOrders={redirectToOrders} />
      </ChannelGate>
    ),
    open_orders: () => (
      <ChannelGate channel={`account_all_orders/${accountIndex}`} type="activeOrders">
        <OpenOrdersTable {...common} />
      </ChannelGate>
    ),
    twap: () => (
      <ChannelGate channel={`account_all_orders/${accountIndex}`} type="twap">
        <OpenOrdersTable {...common} twapOnly />
      </ChannelGate>
    ),
    assets: () => <AssetsTable allowActions={canTrade} />,
    order_history: () => <OrderHistoryTable {...common} />,
    trade_history: () => <TradeHistoryTable {...common} />,
    funding_history: () => <FundingHistoryTable accountIndex={accountIndex} navigateToMarket={navigateToMarket} />,
    liquidations: () => <LiquidationsTable accountIndex={accountIndex} />,
    deposits: () => <DepositHistoryTable />,
    withdrawals: () => <WithdrawalHistoryTable />,
    transfers: () => <TransferHistoryTable />,
    public_pools: () => <PoolSharesTable />,
  };
  return (
    <section className="qp-panel" data-testid="portfolio-tables-panel" aria-label={t('portfolio')}>
      <div className="qp-header">
        <TabBar
          tabs={TAB_KEYS.map(([key, text]) => ({ key, text: t(key, text) }))}
          selectedTabKey={tab}
          setSelectedTabKey={selectTab}
          totals={totals}
        />
        {!isMobile && existence === 'Exists' && (
          <div className="qp-header-tools">
            <TableFilters tab={tab} />
            {tab !== 'public_pools' && <ColumnFilterDropdown currentTab={tab} />}
          </div>
        )}
      </div>
      {/* A phone has no header tools: the tab's filters, export included, take a row above its cards. */}
      {isMobile && existence === 'Exists' && (FILTERS_OF_TAB[tab]?.length ?? 0) > 0 && (
        <div className="qp-mobile-tools" data-testid="mobile-table-filters">
          <TableFilters tab={tab} />
        </div>
      )}
      <div className="qp-content qp-content-portfolio">
        <TableAuthGate selectedTab={tab}>{tables[tab]()}</TableAuthGate>
      </div>
    </section>
  );
}

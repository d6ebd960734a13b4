// The portfolio page's account tables: the trade page's tabs plus assets, histories, funds and pool shares.
import { useCallback, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store/appStore';
import { useCanTrade } from '../../../app/ui/hooks';
import { useResponsive } from '../../../app/ui/responsive';
import { OpenOrdersTable } from '../orders/OpenOrdersTable';
import { PositionsTable } from '../positions/PositionsTable';
import { TabBar } from '../frame/TabBar';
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

const TAB_KEYS = [
  ['positions', 'positions'], ['open_orders', 'open_orders'], ['twap', 'twap'], ['assets', 'assets'],
  ['order_history', 'order_history'], ['trade_history', 'trade_history'], ['funding_history', 'funding_history'],
  ['liquidations', 'liquidations'], ['deposits', 'deposits'], ['withdrawals', 'withdrawals'], ['transfers', 'transfers'],
  ['public_pools', 'public_pools'],
] as const;

export function PortfolioTablesPanel() {
  const { t } = useTranslation();
  const [tab, setTab] = useState('positions');
  const accountIndex = useAppStore((s) => s.accountIndex);
  const existence = useAppStore((s) => s.accountExistence);
  const canTrade = useCanTrade();
  const { isMobile } = useResponsive();
  const navigateToMarket = useOpenTradePage();
  const redirectToOrders = useCallback(() => setTab('open_orders'), []);
  if (typeof accountIndex !== 'number') return null;
  const common = { accountIndex, allowActions: canTrade, navigateToMarket };
  const tables: Record<string, () => ReactNode> = {
    positions: () => (
      <ChannelGate channel={`account_all_positions_fe/${accountIndex}`} type="positions"><PositionsTable {...common} redirectToOrders={redirectToOrders} /></ChannelGate>
    ),
    open_orders: () => <ChannelGate channel={`account_all_orders/${accountIndex}`} type="activeOrders"><OpenOrdersTable {...common} /></ChannelGate>,
    twap: () => <ChannelGate channel={`account_all_orders/${accountIndex}`} type="twap"><OpenOrdersTable {...common} twapOnly /></ChannelGate>,
    assets: () => <AssetsTable allowActions={canTrade} />,
    order_history: () => <OrderHistoryTable {...common} />,
    trade_history: () => <TradeHistoryTable accountIndex={accountIndex} allowActions={canTrade} />,
    funding_history: () => <FundingHistoryTable accountIndex={accountIndex} />,
    liquidations: () => <LiquidationsTable accountIndex={accountIndex} />,
    deposits: () => <DepositHistoryTable />,
    withdrawals: () => <WithdrawalHistoryTable />,
    transfers: () => <TransferHistoryTable />,
    public_pools: () => <PoolSharesTable />,
  };
  return (
    <section className="qp-panel" data-testid="portfolio-tables-panel" aria-label={t('portfolio')}>
      <div className="qp-header">
        <TabBar tabs={TAB_KEYS.map(([key, text]) => ({ key, text: t(text) }))} selectedTabKey={tab} setSelectedTabKey={setTab} />
        {!isMobile && existence === 'Exists' && (
          <div className="qp-header-tools">
            <TableFilters tab={tab} />
            {tab !== 'public_pools' && <ColumnFilterDropdown currentTab={tab} />}
          </div>
        )}
      </div>
      {/* A phone has no header tools: the tab's filters, export included, take a row above its cards. */}
      {isMobile && existence === 'Exists' && (FILTERS_OF_TAB[tab]?.length ?? 0) > 0 && (
        <div className="qp-mobile-tools" data-testid="mobile-table-filters"><TableFilters tab={tab} /></div>
      )}
      <div className="qp-content qp-content-portfolio">
        <TableAuthGate selectedTab={tab}>{tables[tab]()}</TableAuthGate>
      </div>
    </section>
  );
}

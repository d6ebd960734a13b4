// The trade page's account tables: positions, assets, orders and the histories behind the account gate.
import { lazy, Suspense, useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store/appStore';
import { useCanTrade } from '../../app/session/useAccountExistence';
import { TabBar } from '../../app/ui/TabBar';
import { TableToolbar } from './frame/TableToolbar';
import { useTableCounts } from './frame/useTableCounts';
import { analytics, EVENTS } from '../../app/analytics';
import { TableAuthGate } from './frame/TableAuthGate';
import { ColumnFilterDropdown } from './frame/ColumnFilterDropdown';
import { FILTERS_OF_TAB, TableFilters } from './frame/TableFilters';
import { ChannelGate } from './frame/ChannelGate';
import { useResponsive } from '../../app/ui/responsive';
import type { NavigateToMarket } from './frame/openMarket';
import { isStrategiesEnabled } from '../../strategy';
import { SkeletonRectangle } from '../../app/ui/SkeletonRectangle';
import '../../app/styles/portfolio.css';

// The tables load with the first tab shown behind an open gate: a visitor without a usable account
// sees the gate's message and fetches none of them.
const PositionsTable = lazy(() => import('./positions/PositionsTable').then((m) => ({ default: m.PositionsTable })));
const OpenOrdersTable = lazy(() => import('./orders/OpenOrdersTable').then((m) => ({ default: m.OpenOrdersTable })));
const AssetsTable = lazy(() => import('./assets/AssetsTable').then((m) => ({ default: m.AssetsTable })));
const OrderHistoryTable = lazy(() => import('./history/OrderHistoryTable').then((m) => ({ default: m.OrderHistoryTable })));
const TradeHistoryTable = lazy(() => import('./history/TradeHistoryTable').then((m) => ({ default: m.TradeHistoryTable })));
const FundingHistoryTable = lazy(() => import('./history/FundingHistoryTable').then((m) => ({ default: m.FundingHistoryTable })));
const StrategiesTab = lazy(() => import('../../strategy/table/StrategiesTab').then((m) => ({ default: m.StrategiesTab })));

export function UserTablesPanel({ height, navigateToMarket }: { height?: number; navigateToMarket: NavigateToMarket }) {
  const { t } = useTranslation();
  const [tab, setTab] = useState('positions');
  const accountIndex = useAppStore((s) => s.accountIndex);
  const existence = useAppStore((s) => s.accountExistence);
  const totals = useTableCounts(accountIndex);
  const canTrade = useCanTrade();
  const { isMobile } = useResponsive();
  const [strategiesOn] = useState(isStrategiesEnabled);
  const tabs = [
    { key: 'positions', text: t('positions', 'Positions') },
    { key: 'assets', text: t('assets', 'Assets') },
    { key: 'open_orders', text: t('open_orders', 'Open Orders') },
    { key: 'twap', text: t('twap', 'TWAP') },
    ...(strategiesOn && !isMobile ? [{ key: 'strategies', text: t('strategies', 'Strategies') }] : []),
    { key: 'order_history', text: t('order_history', 'Order History') },
    { key: 'trade_history', text: t('trade_history', 'Trade History') },
    { key: 'funding_history', text: t('funding_history', 'Funding History') },
  ];
  const selectTab = useCallback((key: string) => {
    setTab(key);
    analytics.track(EVENTS.TABLES_TAB_CHANGED, { tab: key, source: 'trade' });
  }, []);
  const redirectToOrders = useCallback(() => selectTab('open_orders'), [selectTab]);
  const common = { accountIndex: accountIndex, allowActions: canTrade, navigateToMarket };
  return (
    <section className="qp-panel" data-testid="user-tables-panel" aria-label={t('positions', 'Positions')}>
      <TableToolbar className="qp-header">
        <TabBar tabs={tabs} selectedTabKey={tab} setSelectedTabKey={selectTab} totals={totals} />
        {!isMobile && existence === 'Exists' && (
          <div className="qp-header-tools">
            <TableFilters tab={tab} />
            <ColumnFilterDropdown currentTab={tab} />
          </div>
        )}
      </TableToolbar>
      {isMobile && existence === 'Exists' && (FILTERS_OF_TAB[tab]?.length ?? 0) > 0 && (
        <div className="qp-mobile-tools" data-testid="mobile-table-filters">
          <TableFilters tab={tab} />
        </div>
      )}
      <div className="qp-content" style={height ? { height, flex: 'none' } : undefined}>
        <TableAuthGate selectedTab={tab}>
          {/* Here, not the root's full-screen loader, while a tab's table loads. */}
          <Suspense fallback={<SkeletonRectangle className="q-vt-skeleton" />}>
            {typeof accountIndex !== 'number' ? null : tab === 'strategies' ? (
              <StrategiesTab />
            ) : tab === 'positions' ? (
              <ChannelGate channel={`account_all_positions_fe/${accountIndex}`} type="positions">
                <PositionsTable {...common} redirectToOrders={redirectToOrders} />
              </ChannelGate>
            ) : tab === 'assets' ? (
              <AssetsTable allowActions={canTrade} />
            ) : tab === 'order_history' ? (
              <OrderHistoryTable {...common} />
            ) : tab === 'trade_history' ? (
              <TradeHistoryTable {...common} />
            ) : tab === 'funding_history' ? (
              <FundingHistoryTable accountIndex={accountIndex} navigateToMarket={navigateToMarket} />
            ) : (
              <ChannelGate channel={`account_all_orders/${accountIndex}`} type={tab === 'twap' ? 'twap' : 'activeOrders'}>
                <OpenOrdersTable {...common} twapOnly={tab === 'twap'} />
              </ChannelGate>
            )}
          </Suspense>
        </TableAuthGate>
      </div>
    </section>
  );
}

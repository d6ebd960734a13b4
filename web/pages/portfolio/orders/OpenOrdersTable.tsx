// The account's active orders, live from its orders channel, with modify and cancel on each row.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatPriceFixed, formatSize } from '../../../core/format/numberFormat';
import { selectActiveOrders } from '../../../core/selectors/accountSelectors';
import { selectPerpsOrderBookMetas, selectSpotOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm } from '../../../core/store/orderFormActions';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { AccountTable } from '../frame/AccountTable';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { openOnMarket, type NavigateToMarket } from '../frame/openMarket';
import { filterActiveOrders, ORDER_TYPE_KEYS as TYPE_KEYS, type OrderRow } from '../rows/orderRows';
import { CancelAllHeader } from './CancelAllHeader';
import { useCancelOrder, useIsCancellingOrder } from './useCancelOrder';
import { TimeLeftCell } from './TimeLeftCell';
import { twapProgress } from '../rows/twapRows';

const column = createColumnHelper<OrderRow>();
const time = (s: number) => new Date(s * 1000).toLocaleString(undefined, { hour12: false });

function CancelOrderButton({ order }: { order: OrderRow['order'] }) {
  const { t } = useTranslation();
  const cancel = useCancelOrder();
  const busy = useIsCancellingOrder();
  return (
    <button type="button" className="qp-icon-button qp-down" data-testid="cancel-order-button" aria-label={t('cancel_order', 'Cancel Order')}
      disabled={busy} onClick={(e) => { e.stopPropagation(); cancel.mutate(order); }}>
      {cancel.isPending ? '…' : '✕'}
    </button>
  );
}

export function OpenOrdersTable({ accountIndex, allowActions = false, navigateToMarket, twapOnly = false }: {
  accountIndex: number;
  allowActions?: boolean;
  navigateToMarket: NavigateToMarket;
  twapOnly?: boolean;
}) {
  const { t } = useTranslation();
  const active = useAppStore((s) => selectActiveOrders(s, { accountIndex }));
  const loading = useAppStore((s) => s.accounts[String(accountIndex)]?.activeOrders === undefined);
  const perps = useAppStore(selectPerpsOrderBookMetas);
  const spot = useAppStore(selectSpotOrderBookMetas);
  const filters = useAppStore((s) => s.tableFilters);

  const all = useMemo(() => Object.values(active).reduce((n, list) => n + list.length, 0), [active]);
  const rows = useMemo(() => {
    const markets = { ...spot, ...perps } as never;
    return filterActiveOrders(active as never, markets, {
      marketId: filters.marketId, side: filters.side as never, marketType: filters.marketType,
      orderType: twapOnly ? 'twap' : filters.orderType,
    });
  }, [active, perps, spot, filters, twapOnly]);

  const columns = useMemo(() => {
    const cols = [
      column.accessor((r) => r.market.symbol, {
        id: 'market.symbol', header: t('market'), size: 90, sortDescFirst: false, meta: { locked: true },
        cell: (c) => <span className={mergeClassNames('qp-market', c.row.original.isLong ? 'qp-market-long' : 'qp-market-short')}>{c.getValue()}</span>,
      }),
      column.accessor((r) => (r.isLong ? t('long') : t('short')), {
        id: 'sideDisplayText', header: t('side'), size: 60,
        cell: (c) => <span className={c.row.original.isLong ? 'qp-up' : 'qp-down'}>{c.getValue()}</span>,
      }),
      column.accessor('updatedAt', { id: 'order.updated_at', header: t('date'), meta: { mobileExpandable: true, mobileExpandableOrder: 3 }, size: 130, sortDescFirst: true, cell: (c) => time(c.getValue()) }),
      column.accessor((r) => t(TYPE_KEYS[r.type] ?? r.type), { id: 'type', header: t('type'), size: 80 }),
      column.accessor('baseAmount', { id: 'amount', header: t('total_amount'), size: 80, sortDescFirst: true,
        cell: (c) => formatSize(c.getValue(), c.row.original.market) }),
      column.accessor('filled', { header: t('filled_amount'), meta: { mobileExpandable: true, mobileExpandableOrder: 4 }, size: 80, sortDescFirst: true,
        cell: (c) => (c.getValue() ? formatSize(c.getValue(), c.row.original.market) : '-') }),
      column.accessor('price', { header: t('price'), size: 80, sortDescFirst: true,
        cell: (c) => (c.getValue() ? formatPriceFixed(c.getValue(), c.row.original.market) : '-') }),
      column.accessor((r) => r.order.reduce_only, { id: 'reduce_only', meta: { mobileExpandable: true, mobileExpandableOrder: 6 }, header: t('reduce_only'), size: 80, enableSorting: false,
        cell: (c) => (c.row.original.market.market_type === 'spot' ? '-' : c.getValue() ? t('yes') : t('no')) }),
      ...(twapOnly
        ? [
            column.accessor((r) => twapProgress(r.order, r.market.size_decimals).filled, {
              id: 'orderCount', header: t('order_count'), size: 80,
              cell: (c) => { const p = twapProgress(c.row.original.order, c.row.original.market.size_decimals); return `${p.filled} / ${p.total}`; },
            }),
            column.display({ id: 'nextSubOrder', header: t('next_sub_order', 'Next Sub-order'), size: 80,
              cell: (c) => <TimeLeftCell grid at={twapProgress(c.row.original.order, c.row.original.market.size_decimals).nextSubOrder} /> }),
          ]
        : []),
      column.accessor((r) => r.order.order_expiry, { id: 'expiry', meta: { mobileExpandable: true, mobileExpandableOrder: 9 }, header: t('expires_in'), size: 80, cell: (c) => <TimeLeftCell at={c.getValue() || null} /> }),
    ];
    if (!allowActions) return cols;
    return [
      ...cols,
      column.display({
        id: 'showCancel', size: 80, enableSorting: false, meta: { sticky: true, locked: true },
        header: () => <CancelAllHeader rows={rows} activeOrderCount={all} orderType={twapOnly ? 'twap' : undefined} />,
        cell: (c) => {
          const row = c.row.original;
          return (
            <span className="qp-actions">
              {row.type !== 'twap' && (
                <button type="button" className="qp-icon-button" data-testid="modify-order-button" aria-label={t('modify_order')} title={t('modify_order')}
                  onClick={(e) => { e.stopPropagation(); openOnMarket(navigateToMarket, row.market, () => setDisplayedForm({ type: 'modifyOrder', orderId: row.order.order_id })); }}>✎</button>
              )}
              <CancelOrderButton order={row.order} />
            </span>
          );
        },
      }),
    ];
  }, [t, allowActions, navigateToMarket, all, twapOnly, rows]);

  const hasAny = twapOnly ? Object.values(active).some((l) => l.some((o) => o.type === 'twap')) : all > 0;
  if (!loading && !hasAny) return <TableEmptyState type={twapOnly ? 'twap' : 'activeOrders'} dataTestId="open-orders-empty" />;
  if (!loading && rows.length === 0) return <FilteredEmptyState type={twapOnly ? 'twap' : 'activeOrders'} />;
  return (
    <AccountTable tableId={twapOnly ? 'twap' : 'open_orders'} data={rows} columns={columns as never} dataTestId="open-orders-table" isLoading={loading}
      sortKey={twapOnly ? 'tableSortingTwapOrdersPortfolio' : 'tableSortingActiveOrdersPortfolio'} />
  );
}

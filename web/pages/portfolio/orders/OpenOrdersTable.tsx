// The account's active orders, live from its orders channel, with modify and cancel on each row.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo, useRef } from 'react';
import type { TFunction } from 'i18next';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatPriceFixed, formatSize } from '../../../core/format/numberFormat';
import { selectActiveOrders, selectPositions } from '../../../core/selectors/accountSelectors';
import { selectPerpsOrderBookMetas, selectSpotOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm } from '../../../core/store/orderFormActions';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useResponsive } from '../../../app/ui/responsive';
import { getSideLabelKey } from '../../../trading/presentation';
import { AccountTable } from '../frame/AccountTable';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { MarketCell } from '../frame/MarketCell';
import { openOnMarket, type NavigateToMarket } from '../frame/openMarket';
import { filterActiveOrders, ORDER_TYPE_KEYS as TYPE_KEYS, type OrderRow, type OrderRowMemo } from '../rows/orderRows';
import { CancelAllHeader } from './CancelAllHeader';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { useCancelOrder, useIsCancellingOrder } from '../../../app/orders/useCancelOrder';
import { TimeLeftCell } from './TimeLeftCell';
import { OrderAmountCell, OrderDateCell } from './OrderCells';
import { twapProgress } from '../rows/twapRows';

type Row = OrderRow & { sideDisplayText: string; onRowClick?: () => void };
const column = createColumnHelper<Row>();
const orderRowId = (r: Row) => String(r.order.order_id);
const markOf = (marketId: number) => Number(useAppStore.getState().perpsMarketsStats[marketId]?.mark_price) || 0;

/** Only the drawn rows follow the mark price, so a price tick does not rebuild the whole table. */
function MarkPriceCell({ row }: { row: Row }) {
  const mark = useAppStore((s) => Number(s.perpsMarketsStats[row.marketId]?.mark_price) || 0);
  return row.market.market_type === 'spot' ? '-' : formatPriceFixed(mark, row.market);
}

// The cells below take the table's `t`: a translation hook of their own, in each of the rows an
// update brings into view, costs more than drawing the cell.
function ChildSlTpCell({
  row,
  allowActions,
  navigateToMarket,
  t,
}: {
  row: Row;
  allowActions: boolean;
  navigateToMarket: NavigateToMarket;
  t: TFunction;
}) {
  const { tpOrder: tp, slOrder: sl, market } = row;
  if (!tp && !sl) return '- / -';
  const level = (child: OrderRow['tpOrder'], kind: string) => {
    if (!child) return '-';
    const text = formatPriceFixed(child.trigger_price, market);
    if (!allowActions) return text;
    return (
      <button
        type="button"
        className="qp-link-button"
        data-testid={`child-${kind}-button`}
        title={t('modify_order')}
        aria-label={`${t('modify_order')} ${text}`}
        onClick={(e) => {
          e.stopPropagation();
          openOnMarket(navigateToMarket, market, () => setDisplayedForm({ type: 'modifyOrder', orderId: String(child.order_id) }));
        }}
      >
        {text}
      </button>
    );
  };
  return (
    <span data-testid="order-child-sltp">
      {level(tp, 'tp')} / {level(sl, 'sl')}
    </span>
  );
}

function CancelOrderButton({ order, t }: { order: OrderRow['order']; t: TFunction }) {
  const cancel = useCancelOrder();
  const busy = useIsCancellingOrder();
  const once = useSingleFlight();
  return (
    <button
      type="button"
      className="qp-icon-button qp-down"
      data-testid="cancel-order-button"
      aria-label={t('cancel_order', 'Cancel Order')}
      disabled={busy}
      onClick={(e) => {
        e.stopPropagation();
        once((done) => cancel.mutate(order, { onSettled: done }));
      }}
    >
      {cancel.isPending ? '…' : '✕'}
    </button>
  );
}

export function OpenOrdersTable({
  accountIndex,
  allowActions = false,
  navigateToMarket,
  twapOnly = false,
}: {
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
  const positions = useAppStore((s) => selectPositions(s, { accountIndex }));
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const { isMobile } = useResponsive();

  const all = useMemo(() => Object.values(active).reduce((n, list) => n + list.length, 0), [active]);
  // Rows kept between updates: an unchanged order hands back its row, so the keyed table
  // redraws and re-sorts only what an update touched. What every row shows from outside its
  // order (texts, the current market) starts them afresh.
  const orderRowMemo = useMemo((): OrderRowMemo => new WeakMap(), []);
  const rowOf = useMemo(() => {
    const kept = new WeakMap<OrderRow, Row>();
    const sideText = new Map<string, string>();
    const sideOf = (r: OrderRow) => {
      const isSpot = r.market.market_type === 'spot';
      const key = `${r.isLong}/${isSpot}`;
      if (!sideText.has(key)) sideText.set(key, t(getSideLabelKey({ isShort: !r.isLong, isSpot })));
      return sideText.get(key)!;
    };
    return (r: OrderRow): Row => {
      let row = kept.get(r);
      if (!row) {
        row = {
          ...r,
          sideDisplayText: sideOf(r),
          onRowClick: !isMobile && r.marketId !== currentMarketId ? () => navigateToMarket(r.market) : undefined,
        };
        kept.set(r, row);
      }
      return row;
    };
  }, [t, isMobile, currentMarketId, navigateToMarket]);
  const rows = useMemo(
    () =>
      filterActiveOrders(
        active,
        { ...spot, ...perps },
        {
          marketId: filters.marketId,
          side: filters.side,
          marketType: filters.marketType,
          orderType: twapOnly ? 'twap' : filters.orderType,
        },
        positions,
        orderRowMemo,
      ).map(rowOf),
    [active, perps, spot, filters, twapOnly, positions, orderRowMemo, rowOf],
  );
  // The cancel-all header reads the latest rows and count when drawn, so the columns (and with
  // them every kept row) need not change with every update.
  const rowsRef = useRef(rows);
  rowsRef.current = rows;
  const countRef = useRef(all);
  countRef.current = all;

  const columns = useMemo(() => {
    const cols = [
      column.accessor((r) => r.market.symbol, {
        id: 'market.symbol',
        header: isMobile ? '' : t('market'),
        size: isMobile ? 100 : 90,
        sortDescFirst: false,
        meta: { locked: true, mobileSortText: t('market') },
        cell: (c) => {
          const r = c.row.original;
          return (
            <MarketCell
              symbol={r.market.symbol}
              isLong={r.isLong}
              sideText={isMobile ? r.sideDisplayText : undefined}
              onOpen={() => navigateToMarket(r.market)}
            />
          );
        },
      }),
      column.accessor('sideDisplayText', {
        header: t('side'),
        size: 60,
        cell: (c) => <span className={c.row.original.isLong ? 'qp-up' : 'qp-down'}>{c.getValue()}</span>,
      }),
      column.accessor('updatedAt', {
        id: 'order.updated_at',
        header: t('date'),
        meta: { mobileExpandable: true, mobileExpandableOrder: 3 },
        size: 130,
        sortDescFirst: true,
        cell: (c) => <OrderDateCell row={c.row.original} t={t} />,
      }),
      ...(twapOnly ? [] : [column.accessor((r) => t(TYPE_KEYS[r.type] ?? r.type), { id: 'type', header: t('type'), size: 80 })]),
      column.accessor('baseAmount', {
        id: 'amount',
        header: t('total_amount'),
        meta: { mobileExpandable: true, mobileExpandableOrder: 1 },
        size: 80,
        sortDescFirst: true,
        cell: (c) => <OrderAmountCell row={c.row.original} />,
      }),
      column.accessor('filled', {
        header: t('filled_amount'),
        meta: { mobileExpandable: true, mobileExpandableOrder: 4 },
        size: 80,
        sortDescFirst: true,
        cell: (c) => (c.getValue() ? formatSize(c.getValue(), c.row.original.market) : '-'),
      }),
      column.accessor('price', {
        header: t('price'),
        size: 80,
        sortDescFirst: true,
        cell: (c) => (c.getValue() ? formatPriceFixed(c.getValue(), c.row.original.market) : '-'),
      }),
      ...(twapOnly
        ? []
        : [
            column.accessor((r) => (r.market.market_type === 'spot' ? 0 : markOf(r.marketId)), {
              id: 'mark_price',
              header: t('mark_price'),
              meta: { mobileExpandable: true, mobileExpandableOrder: 5, liveSortValue: true },
              size: 80,
              sortDescFirst: true,
              cell: (c) => <MarkPriceCell row={c.row.original} />,
            }),
          ]),
      column.accessor((r) => r.order.reduce_only, {
        id: 'reduce_only',
        meta: { mobileExpandable: true, mobileExpandableOrder: 6 },
        header: t('reduce_only'),
        size: 80,
        enableSorting: false,
        cell: (c) => (c.row.original.market.market_type === 'spot' ? '-' : c.getValue() ? t('yes') : t('no')),
      }),
      ...(twapOnly
        ? [
            column.accessor((r) => twapProgress(r.order, r.market.size_decimals).filled, {
              id: 'orderCount',
              header: t('order_count'),
              size: 80,
              cell: (c) => {
                const p = twapProgress(c.row.original.order, c.row.original.market.size_decimals);
                return `${p.filled} / ${p.total}`;
              },
            }),
            column.display({
              id: 'nextSubOrder',
              header: t('next_sub_order', 'Next Sub-order'),
              size: 80,
              cell: (c) => (
                <TimeLeftCell grid at={twapProgress(c.row.original.order, c.row.original.market.size_decimals).nextSubOrder} t={t} />
              ),
            }),
          ]
        : []),
      ...(twapOnly
        ? []
        : [
            column.accessor((r) => r.margin ?? 0, {
              id: 'margin',
              header: t('margin'),
              meta: { mobileExpandable: true, mobileExpandableOrder: 7 },
              size: 80,
              sortDescFirst: true,
              cell: (c) => (c.row.original.margin === null ? '-' : formatCurrency(c.row.original.margin)),
            }),
            column.display({
              id: 'trigger_conditions',
              header: t('trigger_conditions'),
              meta: { mobileExpandable: true, mobileExpandableOrder: 8 },
              size: 140,
              enableSorting: false,
              cell: (c) => {
                const { trigger, market } = c.row.original;
                if (!trigger) return '-';
                return t(trigger.key, {
                  triggerPrice: trigger.triggerPrice === undefined ? '' : formatPriceFixed(trigger.triggerPrice, market),
                });
              },
            }),
          ]),
      column.accessor((r) => r.order.order_expiry, {
        id: 'expiry',
        meta: { mobileExpandable: true, mobileExpandableOrder: 9 },
        header: t('expires_in'),
        size: 80,
        cell: (c) => <TimeLeftCell at={c.getValue() || null} t={t} />,
      }),
      ...(twapOnly
        ? []
        : [
            column.display({
              id: 'tpsl',
              header: t('tp_sl', 'TP / SL'),
              meta: { mobileExpandable: true, mobileExpandableOrder: 10 },
              size: 130,
              enableSorting: false,
              cell: (c) => <ChildSlTpCell row={c.row.original} allowActions={allowActions} navigateToMarket={navigateToMarket} t={t} />,
            }),
          ]),
    ];
    if (!allowActions) return cols;
    return [
      ...cols,
      column.display({
        id: 'showCancel',
        size: 80,
        enableSorting: false,
        meta: { sticky: true, locked: true },
        header: () => (
          <CancelAllHeader rows={rowsRef.current} activeOrderCount={countRef.current} orderType={twapOnly ? 'twap' : undefined} />
        ),
        cell: (c) => {
          const row = c.row.original;
          return (
            <span className="qp-actions">
              {row.type !== 'twap' && (
                <button
                  type="button"
                  className="qp-icon-button"
                  data-testid="modify-order-button"
                  aria-label={t('modify_order')}
                  title={t('modify_order')}
                  onClick={(e) => {
                    e.stopPropagation();
                    openOnMarket(navigateToMarket, row.market, () =>
                      setDisplayedForm({ type: 'modifyOrder', orderId: row.order.order_id }),
                    );
                  }}
                >
                  ✎
                </button>
              )}
              <CancelOrderButton order={row.order} t={t} />
            </span>
          );
        },
      }),
    ];
  }, [t, allowActions, navigateToMarket, twapOnly, isMobile]);

  const hasAny = twapOnly ? Object.values(active).some((l) => l.some((o) => o.type === 'twap')) : all > 0;
  if (!loading && !hasAny) return <TableEmptyState type={twapOnly ? 'twap' : 'activeOrders'} dataTestId="open-orders-empty" />;
  if (!loading && rows.length === 0) return <FilteredEmptyState type={twapOnly ? 'twap' : 'activeOrders'} />;
  return (
    <AccountTable
      tableId={twapOnly ? 'twap' : 'open_orders'}
      data={rows}
      columns={columns}
      dataTestId="open-orders-table"
      isLoading={loading}
      sortKey={twapOnly ? 'tableSortingTwapOrdersPortfolio' : 'tableSortingActiveOrdersPortfolio'}
      getRowId={orderRowId}
    />
  );
}

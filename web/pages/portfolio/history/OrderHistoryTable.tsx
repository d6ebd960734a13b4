// The account's finished orders: the stream's newest in front of the fetched pages.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatPriceFixed, formatSize } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store/appStore';
import { useOrderHistoryQuery, useOrderHistoryRows } from '../../../stream';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { Tooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { HistoryTable } from './HistoryTable';
import { MarketCell, SideCell } from './cells';
import { OrderStatusCell } from './OrderStatusCell';
import { RepeatCell } from './RepeatCell';
import type { NavigateToMarket } from '../frame/openMarket';
import { expandable } from '../frame/mobileMeta';

type Row = ReturnType<typeof useOrderHistoryRows>[number] & { onRowClick?: () => void };
const column = createColumnHelper<Row>();

/** A desktop header whose dotted label explains the column. */
function ExplainedHeader({ text, explanation }: { text: string; explanation: string }) {
  return (
    <Tooltip title={explanation}>
      <span className="qp-dotted" tabIndex={0}>
        {text}
      </span>
    </Tooltip>
  );
}

export function OrderHistoryTable({
  accountIndex,
  allowActions = false,
  navigateToMarket,
}: {
  accountIndex: number;
  allowActions?: boolean;
  navigateToMarket?: NavigateToMarket;
}) {
  const { t } = useTranslation();
  const query = useOrderHistoryQuery({ accountIndex });
  const listed = useOrderHistoryRows({ orderHistoryQuery: query });
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const { isMobile } = useResponsive();
  const rows = useMemo(
    () =>
      listed.map((r): Row => {
        const { market } = r;
        const open = !isMobile && navigateToMarket && market && market.market_id !== currentMarketId;
        return open ? { ...r, onRowClick: () => navigateToMarket(market) } : r;
      }),
    [listed, isMobile, navigateToMarket, currentMarketId],
  );
  const filters = useAppStore((s) => s.tableFilters);
  const filtered = filters.marketId !== undefined || filters.side !== 'all' || filters.marketType !== 'all';
  const columns = useMemo(
    () => [
      column.accessor((r) => r.market?.symbol ?? '', {
        id: 'market.symbol',
        header: t('market'),
        size: 90,
        meta: { locked: true },
        cell: (c) => <MarketCell symbol={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor('sideDisplayText', {
        header: t('side'),
        size: 60,
        meta: expandable(1),
        cell: (c) => <SideCell text={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor((r) => r.order.updated_at ?? 0, {
        id: 'order.updated_at',
        header: t('date'),
        size: 150,
        cell: (c) => new Date(c.getValue() * 1000).toLocaleString(undefined, { hour12: false }),
      }),
      column.accessor('type', { header: t('type'), size: 80 }),
      column.accessor('baseAmount', {
        id: 'amount',
        header: t('total_amount'),
        size: 90,
        meta: expandable(2),
        cell: (c) => (c.row.original.market ? formatSize(c.getValue(), c.row.original.market) : c.getValue()),
      }),
      column.accessor('filledBaseAmount', {
        id: 'filled',
        header: t('filled_amount'),
        size: 90,
        meta: expandable(3),
        cell: (c) =>
          c.getValue() && c.row.original.market ? (
            <span title={String(c.row.original.filledQuoteAmount)}>{formatSize(c.getValue(), c.row.original.market)}</span>
          ) : (
            '-'
          ),
      }),
      column.accessor('price', {
        size: 100,
        meta: expandable(4, { label: t('price', 'Price') }),
        header: isMobile
          ? t('price', 'Price')
          : () => <ExplainedHeader text={t('price', 'Price')} explanation={t('price_explanation', 'Price to trigger order')} />,
        cell: (c) => (c.getValue() && c.row.original.market ? formatPriceFixed(c.getValue() as number, c.row.original.market) : '-'),
      }),
      column.accessor('average', {
        size: 100,
        meta: expandable(5, { label: t('average', 'Average') }),
        header: isMobile
          ? t('average', 'Average')
          : () => (
              <ExplainedHeader text={t('average', 'Average')} explanation={t('avg_price_explanation', 'Average filled price of order')} />
            ),
        cell: (c) => (c.getValue() && c.row.original.market ? formatPriceFixed(c.getValue() as number, c.row.original.market) : '-'),
      }),
      column.accessor((r) => r.order.reduce_only, {
        id: 'reduce_only',
        header: t('reduce_only'),
        size: 90,
        meta: expandable(6),
        cell: (c) => (c.row.original.market?.market_type === 'spot' ? '-' : c.getValue() ? t('yes') : t('no')),
      }),
      column.accessor('status', {
        header: t('status'),
        size: 100,
        meta: expandable(7),
        cell: (c) => <OrderStatusCell status={String(c.getValue())} order={c.row.original.order} />,
      }),
      ...(allowActions
        ? [
            column.display({
              id: 'repeat',
              header: '',
              size: 110,
              enableSorting: false,
              cell: (c) => <RepeatCell row={c.row.original} navigateToMarket={navigateToMarket} />,
            }),
          ]
        : []),
    ],
    [t, allowActions, navigateToMarket, isMobile],
  );
  const loading = query.isLoading;
  return (
    <HistoryTable
      tableId="order_history"
      data={rows}
      columns={columns}
      dataTestId="order-history-table"
      isLoading={loading}
      paging={query}
      empty={
        filtered ? <FilteredEmptyState type="orderHistory" /> : <TableEmptyState type="orderHistory" dataTestId="order-history-empty" />
      }
    />
  );
}

// The account's funding payments, as the exchange lists them.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../../core/format/numberFormat';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import type { Market } from '../../../trading/referenceData/types';
import { useFundingHistoryQuery, type FundingEntry } from '../../../stream/history/accountHistoryQueries';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { HistoryTable } from './HistoryTable';
import { dateWithSeconds, MarketCell, SideCell } from './cells';
import { isRebatePending } from './rebatePending';
import { Badge } from '../../../app/ui/Badge';
import { expandable } from '../frame/mobileMeta';
import type { NavigateToMarket } from '../frame/openMarket';
import { useResponsive } from '../../../app/ui/responsive';

interface Row {
  funding: FundingEntry;
  market?: Market;
  isLong: boolean;
  onRowClick?: () => void;
}
const column = createColumnHelper<Row>();

/** Green when the position received funding, red when it paid, white at a zero rate. */
export function paymentClass(rate: number, isLong: boolean): string | undefined {
  if (rate === 0) return undefined;
  return rate < 0 === isLong ? 'qp-up' : 'qp-down';
}

/** The rebate with 4 decimals; one that today's funding earned is flagged until it is paid at midnight. */
export function RebateCell({ discount, timestamp, now = Date.now() }: { discount: number | undefined; timestamp: number; now?: number }) {
  const { t } = useTranslation();
  if (!discount || !Number.isFinite(discount)) return <>-</>;
  return (
    <span className="qp-rebate">
      {formatCurrency(discount, true, 4)}
      {isRebatePending(timestamp, now) && <Badge text={t('pending')} color="orange" weight="light" data-testid="rebate-pending" />}
    </span>
  );
}

export function FundingHistoryTable({
  accountIndex,
  isPublicPool = false,
  navigateToMarket,
}: {
  accountIndex: number;
  isPublicPool?: boolean;
  navigateToMarket?: NavigateToMarket;
}) {
  const { t } = useTranslation();
  const perps = useAppStore(selectPerpsOrderBookMetas);
  const filters = useAppStore((s) => s.tableFilters);
  // A spot market in the filter has no funding: no query, only the empty state.
  const enabled = filters.marketId === undefined || isPublicPool || perps[String(filters.marketId)] !== undefined;
  const query = useFundingHistoryQuery({ accountIndex, isPublicPool, enabled });
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const { isMobile } = useResponsive();
  const rows = useMemo(
    () =>
      query.data.map((f): Row => {
        const market = perps[String(f.market_id)];
        const open = !isMobile && navigateToMarket && market && market.market_id !== currentMarketId;
        return { funding: f, market, isLong: f.position_side === 'long', onRowClick: open ? () => navigateToMarket(market) : undefined };
      }),
    [query.data, perps, isMobile, navigateToMarket, currentMarketId],
  );
  const filtered = !isPublicPool && (filters.marketId !== undefined || filters.side !== 'all');
  const columns = useMemo(
    () => [
      column.accessor((r) => r.market?.symbol ?? '', {
        id: 'market.symbol',
        header: t('market'),
        size: 80,
        meta: { locked: true },
        cell: (c) => <MarketCell symbol={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor((r) => t(r.funding.position_side), {
        id: 'sideDisplayText',
        header: t('side'),
        size: 60,
        meta: expandable(1),
        cell: (c) => <SideCell text={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor((r) => r.funding.timestamp, {
        id: 'funding.timestamp',
        header: t('date'),
        size: 150,
        cell: (c) => dateWithSeconds(c.getValue() * 1000),
      }),
      column.accessor((r) => r.funding.position_size, { id: 'sizeCoin', header: t('position_size', 'Position Size'), size: 110 }),
      column.accessor((r) => r.funding.change, {
        id: 'funding.change',
        header: t('payment', 'Payment'),
        size: 100,
        meta: expandable(2),
        cell: (c) => (
          <span
            className={paymentClass(c.row.original.funding.rate, c.row.original.isLong)}
          >{`${c.getValue() < 0 ? '-' : ''}$${Math.abs(c.getValue()).toFixed(6)}`}</span>
        ),
      }),
      column.accessor((r) => r.funding.rate, {
        id: 'rate',
        header: t('rate'),
        size: 145,
        meta: expandable(3),
        cell: (c) => `${c.getValue().toFixed(4)}%`,
      }),
      column.accessor((r) => r.funding.discount, {
        id: 'discount',
        header: t('discount', 'Rebate'),
        size: 150,
        cell: (c) => <RebateCell discount={c.getValue()} timestamp={c.row.original.funding.timestamp} />,
      }),
    ],
    [t],
  );
  return (
    <HistoryTable
      tableId="funding_history"
      data={enabled ? rows : []}
      columns={columns}
      dataTestId="funding-history-table"
      isLoading={enabled && (query.isLoading || !query.data)}
      paging={query}
      mobileHeight={isPublicPool ? 328 : 440}
      empty={
        filtered ? (
          <FilteredEmptyState type="fundingHistory" />
        ) : (
          <TableEmptyState type="fundingHistory" dataTestId="funding-history-empty" />
        )
      }
    />
  );
}

// The protocol's buyback trades: a virtualised table on desktop, cards on phones; reaching the
// last row asks the explorer for the next page.
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { pathOf } from '../../../app/routes/routePath';
import { useResponsive } from '../../../app/ui/responsive';
import { VirtualTable, type InfiniteScrollSource } from '../../../app/ui/VirtualTable';
import { formatCurrency } from '../../../core/format/numberFormat';
import type { BuybackRow } from '../../../trading/infoStats/buybacks';
import { formatTokenAmount } from '../../../trading/infoStats/statsFormat';
import { MobileTableCards } from '../../../app/ui/MobileTableCards';
import '../../../app/styles/account.css';

const two = (n: number) => String(n).padStart(2, '0');
/** Local month/day, two spaces, hours:minutes (3/14  09:05). */
const buybackTime = (ms: number): string => {
  const d = new Date(ms);
  return `${d.getMonth() + 1}/${d.getDate()}  ${two(d.getHours())}:${two(d.getMinutes())}`;
};

export function BuybackActivityTable({ rows, isLoading, pages }: { rows: BuybackRow[]; isLoading: boolean; pages: InfiniteScrollSource }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const columns = useMemo<ColumnDef<BuybackRow>[]>(
    () => [
      {
        id: 'hash',
        header: t('hash'),
        cell: ({ row }) => (
          <a
            href={pathOf('/explorer/logs', row.original.hash) ?? undefined}
            target="_blank"
            rel="noopener noreferrer"
            title={row.original.hash}
          >
            {`${row.original.hash.slice(0, 6)}...${row.original.hash.slice(-4)}`}
          </a>
        ),
      },
      { id: 'time', header: t('time'), cell: ({ row }) => buybackTime(row.original.timeMs) },
      { id: 'token', header: t('token'), cell: () => 'QRN' },
      { id: 'price', header: t('price'), cell: ({ row }) => `$${row.original.price.toFixed(4)}` },
      {
        id: 'bought',
        header: t('bought_qrn'),
        cell: ({ row }) => <span className="qi-green">{formatTokenAmount(row.original.size)}</span>,
      },
      { id: 'usd', header: t('usd_value'), cell: ({ row }) => formatCurrency(row.original.usdValue) },
    ],
    [t],
  );
  const table = useReactTable({
    data: rows,
    columns,
    getCoreRowModel: getCoreRowModel(),
    getRowId: (r) => `${r.hash}-${r.timeMs}`,
    enableSorting: false,
  });
  if (!isLoading && rows.length === 0) return <p className="qi-note">{t('buybacks_no_trades_found')}</p>;
  if (isMobile) return <MobileTableCards table={table} isLoading={isLoading} infiniteScrollQueryResult={pages} />;
  return (
    <div className="qi-table-wrap">
      <VirtualTable
        table={table}
        variant="normal"
        height={440}
        isLoading={isLoading}
        infiniteScrollQueryResult={pages}
        className="qi-buyback-table"
        dataTestId="buyback-table"
      />
    </div>
  );
}

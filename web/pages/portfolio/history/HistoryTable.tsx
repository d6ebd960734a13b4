// A history table: rows in the order the listing gives (no sort), more pages as the user scrolls to the end.
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import type { ReactNode } from 'react';
import { Throttled } from '../../../app/ui/Throttled';
import { VirtualTable, type InfiniteScrollSource } from '../../../app/ui/VirtualTable';
import { useResponsive } from '../../../app/ui/responsive';
import { DataTable } from '../frame/DataTable';
import { useColumnVisibility } from '../frame/useColumnVisibility';

export function HistoryTable<T>({
  tableId,
  data,
  columns,
  dataTestId,
  isLoading,
  paging,
  mobileHeight = 437,
  throttle = false,
  empty,
}: {
  tableId: string;
  data: T[];
  columns: ColumnDef<T, never>[];
  dataTestId: string;
  isLoading?: boolean;
  paging?: InfiniteScrollSource;
  mobileHeight?: number;
  throttle?: boolean;
  empty: ReactNode;
}) {
  const columnVisibility = useColumnVisibility(tableId, columns);
  const table = useReactTable({ data, columns, state: { columnVisibility }, enableSorting: false, getCoreRowModel: getCoreRowModel() });
  const { isMobile } = useResponsive();
  if (!isLoading && data.length === 0) return <>{empty}</>;
  const body = isMobile ? (
    <DataTable table={table} height={mobileHeight} isLoading={isLoading} dataTestId={dataTestId} infiniteScrollQueryResult={paging} />
  ) : (
    <VirtualTable
      table={table}
      variant="compact"
      dataTestId={dataTestId}
      isLoading={isLoading}
      infiniteScrollQueryResult={paging}
      trClassName="qp-row"
    />
  );
  return throttle ? <Throttled duration={500}>{body}</Throttled> : body;
}

// One account table: the kit's model with the stored sort, drawn by the virtual table behind the 500 ms throttle.
import { getCoreRowModel, getSortedRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { Throttled } from '../../../app/ui/Throttled';
import { VirtualTable } from '../../../app/ui/VirtualTable';
import { getIncrementalSortedRowModel, getKeyedCoreRowModel } from '../../../app/ui/keyedRowModels';
import { useResponsive } from '../../../app/ui/responsive';
import { DataTable } from './DataTable';
import { useColumnVisibility } from './useColumnVisibility';
import { useTableSorting } from './useTableSorting';

const POOL_COLUMNS = {};
const plainCore = getCoreRowModel();
const plainSorted = getSortedRowModel();
const keyedCore = getKeyedCoreRowModel();
const incrementalSorted = getIncrementalSortedRowModel();

export function AccountTable<T>({
  tableId,
  data,
  columns,
  sortKey,
  dataTestId,
  isLoading,
  isPublicPool = false,
  getRowId,
}: {
  tableId: string;
  data: T[];
  columns: ColumnDef<T, never>[];
  sortKey: Parameters<typeof useTableSorting>[0];
  dataTestId: string;
  isLoading?: boolean;
  /** A pool's table shows its own columns, not the user's stored choice, in a shorter card list. */
  isPublicPool?: boolean;
  /** Keys rows across updates: only changed items get new rows and are placed into the kept order. */
  getRowId?: (row: T) => string;
}) {
  const sort = useTableSorting(sortKey, columns);
  const stored = useColumnVisibility(tableId, columns);
  const columnVisibility = isPublicPool ? POOL_COLUMNS : stored;
  const table = useReactTable({
    data,
    columns,
    state: { sorting: sort.sorting, columnVisibility },
    onSortingChange: sort.onSortingChange,
    enableSortingRemoval: false,
    getRowId,
    getCoreRowModel: getRowId ? keyedCore : plainCore,
    getSortedRowModel: getRowId ? incrementalSorted : plainSorted,
  });
  const { isMobile } = useResponsive();
  if (isMobile) {
    return (
      <Throttled duration={500} yielding>
        <DataTable table={table} height={isPublicPool ? 326 : 437} isLoading={isLoading} dataTestId={dataTestId} />
      </Throttled>
    );
  }
  return (
    <Throttled duration={500} yielding>
      <VirtualTable
        table={table}
        variant="compact"
        dataTestId={dataTestId}
        isLoading={isLoading}
        trClassName="qp-row"
        keptRows={Boolean(getRowId)}
      />
    </Throttled>
  );
}

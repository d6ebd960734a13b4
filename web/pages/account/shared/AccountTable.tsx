import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useResponsive } from '../../../app/ui/responsive';
import { VirtualTable } from '../../../app/ui/VirtualTable';
import { MobileTableCards } from '../../../app/ui/MobileTableCards';

/** The account pages' tables: no sorting; the frame's virtual table, or cards on a phone. */
export function AccountTable<T>({
  data,
  columns,
  isLoading,
  height,
  testId,
}: {
  data: T[];
  columns: ColumnDef<T>[];
  isLoading?: boolean;
  height?: number | string;
  testId?: string;
}) {
  const { isMobile } = useResponsive();
  const table = useReactTable({ data, columns, getCoreRowModel: getCoreRowModel() });
  if (isMobile)
    return (
      <div data-testid={testId}>
        <MobileTableCards table={table} isLoading={isLoading} />
      </div>
    );
  return <VirtualTable table={table} isLoading={isLoading} height={height} dataTestId={testId} />;
}

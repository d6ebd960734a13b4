import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { useResponsive } from '../../../app/ui/responsive';
import { useDateFormatter } from '../../../stream/shaping/dates';
import type { ExplorerBatchSummary } from '../../../api/explorer';
import { useRecentBatches } from '../shared/queries';
import { StatusProgressCell } from '../status/StatusProgressCell';
import { TablePanel } from './TablePanel';

interface BatchRow extends ExplorerBatchSummary {
  status?: string | null;
  batchNumber?: number;
  updatedAt: string;
  numberOfBlocks?: number;
  onRowClick?: () => void;
  rowClassName?: string;
}

const column = createColumnHelper<BatchRow>();

/** The recent batches, with their own query. */
export function BatchesTable({ title }: { title?: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const navigate = useNavigate();
  const formatDate = useDateFormatter();
  const batches = useRecentBatches();
  const data = useMemo<BatchRow[]>(() => {
    const list = batches.data ?? [];
    return list.map((b, i) => {
      const to = pathOf('/explorer/batches', b.batch_number);
      return {
        ...b,
        status: b.batch_status,
        batchNumber: b.batch_number,
        updatedAt: b.updated_at === undefined ? '' : formatDate(b.updated_at, 'MONTH_DAY_YEAR_HOUR_MINUTE'),
        numberOfBlocks: b.batch_size,
        onRowClick: to ? () => navigate(to) : undefined,
        rowClassName: i < list.length - 1 ? 'border-b border-gray-9' : undefined,
      };
    });
  }, [batches.data, formatDate, navigate]);
  const columns = useMemo(
    () => [
      column.accessor('batchNumber', {
        header: isMobile ? t('batch') : '#',
        cell: (c) => (isMobile ? `#${c.getValue() ?? ''}` : c.getValue()),
        size: 50,
      }),
      column.accessor('updatedAt', { header: t('timestamp'), size: 100 }),
      column.accessor('numberOfBlocks', { header: t('number_of_blocks'), size: 100 }),
      column.accessor('status', { header: t('status'), cell: (c) => <StatusProgressCell status={c.getValue()} />, size: 50 }),
    ],
    [t, isMobile],
  );
  const table = useReactTable({ data, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return <TablePanel title={title} table={table} isLoading={batches.isPending} testId="batches-table" />;
}

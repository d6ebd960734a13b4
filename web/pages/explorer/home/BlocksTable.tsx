import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { InfoTooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { StatusProgressCell } from '../status/StatusProgressCell';
import { TablePanel } from './TablePanel';

export interface BlockRow {
  blockHeight?: number;
  timestamp?: number | string;
  totalTransactions?: number;
  batchStatus?: string | null;
  onRowClick?: () => void;
  rowClassName?: string;
}

const column = createColumnHelper<BlockRow>();

export function BlocksTable({
  data,
  title,
  showStatus,
  isLoading,
}: {
  data: BlockRow[];
  title?: string;
  showStatus: boolean;
  isLoading?: boolean;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const formatDate = useDateFormatter();
  const columns = useMemo(
    () => [
      column.accessor('blockHeight', {
        header: isMobile ? t('block') : '#',
        cell: (c) => (isMobile ? `#${c.getValue() ?? ''}` : c.getValue()),
        size: 50,
      }),
      column.accessor('timestamp', {
        header: t('timestamp'),
        cell: (c) => (c.getValue() === undefined ? '' : formatDate(c.getValue()!, 'MONTH_DAY_YEAR_HOUR_MINUTE')),
        size: 100,
      }),
      column.accessor('totalTransactions', {
        header: () => (
          <span className="inline-flex items-center gap-1">
            {t('total_transactions')}
            <InfoTooltip explanation={t('total_transactions_blocks_table_explanation')} />
          </span>
        ),
        size: 100,
      }),
      ...(showStatus
        ? [
            column.accessor('batchStatus', {
              header: t('batch_status'),
              cell: (c) => <StatusProgressCell status={c.getValue()} />,
              size: 50,
            }),
          ]
        : []),
    ],
    [t, isMobile, formatDate, showStatus],
  );
  const table = useReactTable({ data, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return <TablePanel title={title} table={table} isLoading={isLoading} testId="blocks-table" />;
}

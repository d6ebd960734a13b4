import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useResponsive } from '../../../app/ui/responsive';
import { TablePanel } from '../home/TablePanel';
import { LogHashCell, type LogRow } from '../logs/logRows';

const column = createColumnHelper<LogRow>();

/** Type, time and hash of a list of logs; a row opens its log. */
export function BlockLogsTable({ logs, isLoading, testId = 'block-logs' }: { logs: LogRow[]; isLoading?: boolean; testId?: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const columns = useMemo(
    () => [
      column.accessor('pubdataType', { header: t('type'), cell: (c) => <span data-testid="log-row-type">{c.getValue()}</span>, size: 50 }),
      column.accessor('time', { header: t('timestamp'), size: 100 }),
      column.accessor('hash', {
        header: t('hash'),
        cell: (c) => <LogHashCell hash={c.getValue()} />,
        size: 100,
      }),
    ],
    [t],
  );
  const table = useReactTable({ data: logs, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return (
    <TablePanel
      title={t('logs')}
      table={table}
      isLoading={isLoading}
      empty={<TableEmptyState type="logs" className={isMobile ? 'h-108' : undefined} />}
      testId={testId}
    />
  );
}

export const MarketLogsTable = (props: { logs: LogRow[]; isLoading?: boolean }) => <BlockLogsTable {...props} testId="market-logs" />;

import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useResponsive } from '../../../app/ui/responsive';
import { TablePanel } from '../home/TablePanel';
import { PubdataTypeFilter } from '../logs/PubdataTypeFilter';
import { LogHashCell, useLogRows, type LogRow } from '../logs/logRows';
import { pubdataFilterKinds } from '../logs/pubdataTypes';
import { StatusProgressCell } from '../status/StatusProgressCell';
import { toggleKind } from './accountKey';
import { useAccountLogs } from './accountQueries';

const column = createColumnHelper<LogRow>();

/** An account's logs, twenty at a time, filtered by kind. */
export function AccountLogsTable({ param }: { param: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [selection, setSelection] = useState<string[]>(() => [...pubdataFilterKinds]);
  const logs = useAccountLogs(param, selection);
  const pages = isMobile ? logs.data?.pages.slice(0, 1) : logs.data?.pages;
  const rows = useLogRows(useMemo(() => (pages ?? []).flatMap((p) => p.logs), [pages]));
  const columns = useMemo(
    () => [
      column.accessor('hash', { header: t('hash'), cell: (c) => <LogHashCell hash={c.getValue()} testId="account-log-hash" />, size: 100 }),
      column.accessor('pubdataType', {
        id: 'type',
        header: t('type'),
        cell: (c) => <span data-testid="account-log-type">{c.getValue()}</span>,
        size: 120,
      }),
      column.accessor('time', { header: t('timestamp'), size: 100 }),
      column.accessor('status', { header: t('batch_status'), cell: (c) => <StatusProgressCell status={c.getValue()} />, size: 80 }),
    ],
    [t],
  );
  const table = useReactTable({ data: rows, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  const filter = <PubdataTypeFilter pubdataTypes={selection} onSelect={(kind) => setSelection((s) => toggleKind(s, kind))} />;
  return (
    <div className="flex flex-col gap-2">
      {isMobile && filter}
      <TablePanel
        title={t('logs')}
        headerRight={isMobile ? undefined : filter}
        table={table}
        isLoading={logs.isPending}
        infinite={isMobile ? undefined : logs}
        empty={<TableEmptyState type="logs" className={isMobile ? 'h-108' : undefined} />}
        testId="account-logs"
      />
    </div>
  );
}

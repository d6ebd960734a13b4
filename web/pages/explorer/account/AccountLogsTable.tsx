import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { Tooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { shortenAddress } from '../../../core/format/numberFormat';
import { selectAllowedMarketIds } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { TablePanel } from '../home/TablePanel';
import { PubdataTypeFilter } from '../logs/PubdataTypeFilter';
import { isEnabledMarketLog, listTextKey, pubdataFilterKinds } from '../logs/pubdataTypes';
import { StatusProgressCell } from '../status/StatusProgressCell';
import { toggleKind } from './accountKey';
import { useAccountLogs } from './accountQueries';

interface LogRow {
  hash: string;
  type: string;
  time?: string | number;
  status?: string | null;
  onRowClick: () => void;
}

const column = createColumnHelper<LogRow>();

/** An account's logs, twenty at a time, filtered by kind. */
export function AccountLogsTable({ param }: { param: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const navigate = useNavigate();
  const formatDate = useDateFormatter();
  const allowed = useAppStore(selectAllowedMarketIds) as ReadonlySet<number>;
  const [selection, setSelection] = useState<string[]>(() => [...pubdataFilterKinds]);
  const logs = useAccountLogs(param, selection);
  const pages = isMobile ? logs.data?.pages.slice(0, 1) : logs.data?.pages;
  const rows = useMemo<LogRow[]>(
    () =>
      (pages ?? []).flatMap((p) =>
        p.logs
          .filter((l) => isEnabledMarketLog(l.pubdata, allowed))
          .map((l) => {
            const key = listTextKey(l.pubdata_type);
            return {
              hash: l.hash ?? '',
              type: key === null ? '-' : key ? t(key) : '',
              time: l.time,
              status: l.status,
              onRowClick: () => navigate(`/explorer/logs/${encodeURIComponent(l.hash ?? '')}`),
            };
          }),
      ),
    [pages, allowed, t, navigate],
  );
  const columns = useMemo(
    () => [
      column.accessor('hash', {
        header: t('hash'),
        cell: (c) => (
          <Tooltip title={c.getValue()}>
            <span data-testid="account-log-hash">{shortenAddress(c.getValue())}</span>
          </Tooltip>
        ),
        size: 100,
      }),
      column.accessor('type', { header: t('type'), cell: (c) => <span data-testid="account-log-type">{c.getValue()}</span>, size: 120 }),
      column.accessor('time', {
        header: t('timestamp'),
        cell: (c) => (c.getValue() === undefined ? '' : formatDate(c.getValue()!, 'MONTH_DAY_YEAR_HOUR_MINUTE')),
        size: 100,
      }),
      column.accessor('status', { header: t('batch_status'), cell: (c) => <StatusProgressCell status={c.getValue() ?? null} />, size: 80 }),
    ],
    [t, formatDate],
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

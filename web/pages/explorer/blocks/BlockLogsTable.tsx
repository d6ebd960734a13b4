import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { Tooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { shortenAddress } from '../../../core/format/numberFormat';
import { selectAllowedMarketIds } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import type { ExplorerMarketLog } from '../client';
import { TablePanel } from '../home/TablePanel';
import { isEnabledMarketLog, listTextKey } from '../logs/pubdataTypes';

export interface LogRow {
  pubdataType: string;
  time: string;
  hash: string;
  onRowClick: () => void;
  rowClassName?: string;
}

/** Rows of the logs that name no market or a listed one, in the service's order. */
export function useLogRows(logs: readonly ExplorerMarketLog[] | undefined): LogRow[] {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const formatDate = useDateFormatter();
  const allowed = useAppStore(selectAllowedMarketIds) as ReadonlySet<number>;
  return useMemo(() => {
    const shown = (logs ?? []).filter((l) => isEnabledMarketLog(l.pubdata, allowed));
    return shown.map((l, i) => {
      const key = listTextKey(l.pubdata_type);
      return {
        pubdataType: key === null ? '-' : key ? t(key) : '',
        time: l.time === undefined ? '' : formatDate(l.time, 'MONTH_DAY_YEAR_HOUR_MINUTE'),
        hash: l.hash ?? '',
        onRowClick: () => navigate(`/explorer/logs/${encodeURIComponent(l.hash ?? '')}`),
        rowClassName: i < shown.length - 1 ? 'border-b border-gray-9' : undefined,
      };
    });
  }, [logs, allowed, t, navigate, formatDate]);
}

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
        cell: (c) => (
          <Tooltip title={c.getValue()}>
            <span>{shortenAddress(c.getValue())}</span>
          </Tooltip>
        ),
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

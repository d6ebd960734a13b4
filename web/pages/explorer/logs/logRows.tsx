// A list's rows of logs, shared by the account, block and market pages. The service's values are
// read as text only where they are text: a log whose hash is a number or a record shows "-" and
// opens nothing, rather than taking the table (and the client) down.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { Tooltip } from '../../../app/ui/Tooltip';
import { shortenAddress } from '../../../core/format/numberFormat';
import { selectAllowedMarketIds } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import type { ExplorerLog } from '../../../api/explorer';
import { isEnabledMarketLog, listTextKey } from './pubdataTypes';

export interface LogRow {
  pubdataType: string;
  time: string;
  hash: string | null;
  status: string | null;
  onRowClick?: () => void;
  rowClassName?: string;
}

const text = (v: unknown) => (typeof v === 'string' && v !== '' ? v : null);

/** Rows of the logs that name no market or a listed one, in the service's order. */
export function useLogRows(logs: readonly ExplorerLog[] | undefined): LogRow[] {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const formatDate = useDateFormatter();
  const allowed = useAppStore(selectAllowedMarketIds) as ReadonlySet<number>;
  return useMemo(() => {
    const shown = (logs ?? []).filter((l) => isEnabledMarketLog(l.pubdata, allowed));
    return shown.map((l, i) => {
      const key = listTextKey(text(l.pubdata_type) ?? undefined);
      const hash = text(l.hash);
      const to = hash && pathOf('/explorer/logs', hash);
      const time = typeof l.time === 'string' || typeof l.time === 'number' ? l.time : undefined;
      return {
        pubdataType: key === null ? '-' : key ? t(key) : '',
        time: time === undefined ? '' : formatDate(time, 'MONTH_DAY_YEAR_HOUR_MINUTE'),
        hash,
        status: text(l.status),
        onRowClick: to ? () => navigate(to) : undefined,
        rowClassName: i < shown.length - 1 ? 'border-b border-gray-9' : undefined,
      };
    });
  }, [logs, allowed, t, navigate, formatDate]);
}

/** The hash shortened, whole in its tooltip; "-" for a log without one. */
export function LogHashCell({ hash, testId }: { hash: string | null; testId?: string }) {
  if (!hash) return <span data-testid={testId}>-</span>;
  return (
    <Tooltip title={hash}>
      <span data-testid={testId}>{shortenAddress(hash)}</span>
    </Tooltip>
  );
}

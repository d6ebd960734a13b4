// The account's PnL and balance series for a timeline.
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { apiRegistry } from '../../core/init/apiRegistry';
import { getTimelineResolution, getTimelineStartTime } from '../../core/format/timeText';
import type { PnlPoint } from '../../trading/portfolio/pnlSeries';
import type { Timeline } from '../../core/preferences/schema';
import { useAccountExists, useAccountIndex } from './accountQueries';
import { PNL_REFRESH_MS, PNL_STALE_MS } from './queryRules';

export const timelineOptions: readonly Timeline[] = ['1d', '1w', '1m', '3m', '6m', 'all-time'] as Timeline[];

interface PnlResponse {
  pnl: PnlPoint[];
  [field: string]: unknown;
}

export function pnlParams(accountIndex: number, timeline: Timeline, now = new Date()) {
  return {
    by: 'index',
    value: String(accountIndex),
    resolution: getTimelineResolution(timeline),
    start_timestamp: getTimelineStartTime(timeline, now),
    end_timestamp: Math.floor(now.getTime() / 1000),
    count_back: 0,
  };
}

interface PnlQueryOptions {
  accountIndex?: number;
  enabled?: boolean;
  /** The calendar reads once; other views refresh every 5 minutes. */
  refresh?: boolean;
}

function usePnlSeries(key: 'accountPnl' | 'accountBalance', timeline: Timeline, options: PnlQueryOptions) {
  const current = useAccountIndex();
  const exists = useAccountExists();
  const params = pnlParams(options.accountIndex ?? current, timeline);
  // The key leaves out the end time, which moves every second.
  const { end_timestamp: _end, ...keyParams } = params;
  return useQuery({
    queryKey: [key, keyParams],
    queryFn: async () => {
      const response = await apiRegistry.accountApi.pnl({
        ...pnlParams(options.accountIndex ?? current, timeline),
        ignore_transfers: key === 'accountBalance',
      });
      return { ...response, pnl: response?.pnl ?? [] };
    },
    enabled: options.enabled ?? exists,
    refetchInterval: options.refresh === false ? false : PNL_REFRESH_MS,
    staleTime: PNL_STALE_MS,
    placeholderData: keepPreviousData,
  });
}

export const useAccountPnlQuery = (timeline: Timeline, options: PnlQueryOptions = {}) => usePnlSeries('accountPnl', timeline, options);
export const useAccountBalanceQuery = (timeline: Timeline, options: PnlQueryOptions = {}) =>
  usePnlSeries('accountBalance', timeline, options);

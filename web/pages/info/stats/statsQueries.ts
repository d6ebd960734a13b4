// The statistics page's reads: exchange metrics and book details through the REST client, the
// execution-cost and partner figures straight from the statistics service, buybacks from the explorer.
import { useQueries, useQuery } from '@tanstack/react-query';
import { statsSettings } from '../../../app/settings';
import { apiRegistry } from '../../../core/init/apiRegistry';
import type { BookDetail } from '../../../trading/infoStats/marketShares';
import type { MetricPoint } from '../../../trading/infoStats/metricSeries';
import type { PartnerDailyAnswer, PartnerTotalsAnswer } from '../../../trading/infoStats/partnerStats';
import type { SlippageRecord } from '../../../trading/infoStats/costComparison';

export async function fetchExchangeMetrics(kind: string, period: string, filter?: string, value?: string): Promise<MetricPoint[]> {
  const answer = await apiRegistry.orderApi.exchangeMetrics({ kind, period, filter, value });
  return answer.metrics;
}

export interface ExecuteStatsAnswer {
  result?: { timestamp?: number; slippage?: SlippageRecord[] }[];
}

async function fetchExecuteStats(period = 'd'): Promise<ExecuteStatsAnswer> {
  const res = await fetch(`${statsSettings.serviceOrigin}/api/v1/executeStats?period=${encodeURIComponent(period)}`);
  if (!res.ok) throw new Error(`Failed to fetch execute stats: ${res.statusText}`);
  return res.json();
}

export type PartnerStatsAnswer = PartnerTotalsAnswer & { daily_stats?: PartnerDailyAnswer[] };

async function fetchPartnerStats(accountIndex: string, period?: string): Promise<PartnerStatsAnswer> {
  const query = `account_index=${encodeURIComponent(accountIndex)}${period ? `&period=${encodeURIComponent(period)}` : ''}`;
  const res = await fetch(`${statsSettings.serviceOrigin}/api/v1/partnerStats?${query}`);
  if (!res.ok) throw new Error(`Failed to fetch partner stats: ${res.statusText}`);
  return res.json();
}

export function useMetric(kind: string, period: string, range?: string) {
  return useQuery({
    queryKey: range === undefined ? ['exchangeMetrics', kind, period] : ['exchangeMetrics', kind, period, range],
    queryFn: () => fetchExchangeMetrics(kind, period),
  });
}

/** Several kinds at once: the data of each kind once it has answered. */
export function useMetrics(kinds: readonly string[], period: string, range?: string) {
  const results = useQueries({
    queries: kinds.map((kind) => ({
      queryKey: range === undefined ? ['exchangeMetrics', kind, period] : ['exchangeMetrics', kind, period, range],
      queryFn: () => fetchExchangeMetrics(kind, period),
    })),
  });
  const data: Record<string, MetricPoint[] | undefined> = {};
  kinds.forEach((kind, i) => {
    data[kind] = results[i].data;
  });
  return { data, isLoading: results.some((r) => r.isLoading), isError: results.some((r) => r.isError) };
}

export function useBookDetails(key: 'volume' | 'openInterest') {
  return useQuery({
    queryKey: ['orderBookDetails', key],
    queryFn: async (): Promise<BookDetail[]> => (await apiRegistry.orderApi.orderBookDetails({})).order_book_details,
  });
}

export const useExecuteStats = () => useQuery({ queryKey: ['executeStats', 'd'], queryFn: () => fetchExecuteStats('d') });

export function usePartnerTotals(indexes: readonly string[]) {
  return useQueries({
    queries: indexes.map((index) => ({
      queryKey: ['partnerStats', 'total', index],
      queryFn: () => fetchPartnerStats(index),
      enabled: !!index,
    })),
  });
}

export function usePartnerDailyStats(indexes: readonly string[]) {
  return useQueries({
    queries: indexes.map((index) => ({
      queryKey: ['partnerStats', 'daily', index, '30d'],
      queryFn: async () => (await fetchPartnerStats(index, '30d')).daily_stats ?? [],
      staleTime: 300_000,
    })),
    combine: (results) => results.map((r) => r.data),
  });
}

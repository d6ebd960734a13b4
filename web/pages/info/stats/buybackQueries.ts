// The buyback trades of the last day from the explorer, and the daily buyback metrics.
import { useInfiniteQuery, useQuery, useQueryClient, type InfiniteData } from '@tanstack/react-query';
import { useEffect, useMemo, useRef, useState } from 'react';
import { captureException } from '../../../core/errorReporting';
import {
  BUYBACK_ACCOUNT,
  BUYBACK_PAGE_CAP,
  BUYBACK_PAGE_SIZE,
  buybackRows,
  DAY_MS,
  last24hBought,
  mergeBuybackHead,
  newestLogTime,
  nextBuybackOffset,
  type ExplorerTradeLog,
} from '../../../trading/infoStats/buybacks';
import { rangeWindowStart, type MetricPoint } from '../../../trading/infoStats/metricSeries';
import { ResponseError } from '../../../api/runtime/errors';
import { explorerAccountsApi } from '../../../api/explorer';
import { fetchExchangeMetrics } from './statsQueries';

const KEY = ['buybackActivity', BUYBACK_ACCOUNT];
const HEAD_KEY = ['buybackActivityHead', '0'];
const HEAD_POLL_MS = 60_000;
type Pages = InfiniteData<ExplorerTradeLog[], number>;

// An explorer that does not know the buyback account has seen no buybacks: an empty page, not a failure.
async function fetchPage(offset: number): Promise<ExplorerTradeLog[]> {
  try {
    return ((await explorerAccountsApi.accountsParamLogsGet({
      param: BUYBACK_ACCOUNT,
      pub_data_type: ['Trade'],
      limit: BUYBACK_PAGE_SIZE,
      offset,
    })) ?? []) as ExplorerTradeLog[];
  } catch (error) {
    if (error instanceof ResponseError && error.response.status === 404) return [];
    throw error;
  }
}

// One first load at a time: later callers share the pending one.
let firstLoad: Promise<void> | null = null;

/** The first four pages in parallel, then the paged query on its own until the last 24 hours are held. */
export function useBuybackActivity(nowMs = Date.now()) {
  const client = useQueryClient();
  const cached = client.getQueryData<Pages>(KEY);
  const [ready, setReady] = useState(() => (cached?.pages.length ?? 0) >= 4);
  useEffect(() => {
    if (ready) return;
    firstLoad ??= Promise.all([0, 100, 200, 300].map(fetchPage))
      .then((pages) => {
        client.setQueryData<Pages>(KEY, { pages, pageParams: [0, 100, 200, 300] });
      })
      .catch(() => {})
      .finally(() => {
        firstLoad = null;
      });
    let live = true;
    // The first load's own failures are dropped above, so this only waits for it to end.
    firstLoad.then(() => live && setReady(true), captureException);
    return () => {
      live = false;
    };
  }, [ready, client]);

  const query = useInfiniteQuery({
    queryKey: KEY,
    queryFn: ({ pageParam }) => fetchPage(pageParam),
    initialPageParam: 0,
    getNextPageParam: (_last, pages) => nextBuybackOffset(pages),
    enabled: ready,
    staleTime: 30_000,
    refetchOnMount: false,
  });
  const pages = useMemo(() => query.data?.pages ?? [], [query.data]);
  const oldestHeld = useMemo(
    () =>
      Math.min(
        ...pages
          .flat()
          .map((l) => new Date(l.time).getTime())
          .filter(Number.isFinite),
      ),
    [pages],
  );
  const coversDay = oldestHeld < nowMs - DAY_MS;
  const lastFull = pages.at(-1)?.length === BUYBACK_PAGE_SIZE;
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = query;
  useEffect(() => {
    if (ready && pages.length && pages.length < BUYBACK_PAGE_CAP && hasNextPage && !isFetchingNextPage && !coversDay && lastFull)
      fetchNextPage();
  }, [ready, pages.length, hasNextPage, isFetchingNextPage, coversDay, lastFull, fetchNextPage]);

  useBuybackHead(pages[0]);
  const tableRows = useMemo(() => buybackRows(pages), [pages]);
  const isLast24hReady =
    pages.length > 0 && (coversDay || !hasNextPage || pages.length >= BUYBACK_PAGE_CAP || (!isFetchingNextPage && !lastFull));
  return {
    activityInfiniteQuery: query,
    isLast24hReady,
    isLoading: !ready || query.isLoading,
    last24hQrnBought: isLast24hReady ? last24hBought(tableRows, nowMs) : 0,
    tableRows,
  };
}

/** Re-reads offset 0 every minute once the first page exists and puts trades newer than the last seen in front of it. */
function useBuybackHead(firstPage: ExplorerTradeLog[] | undefined) {
  const client = useQueryClient();
  const seenAt = useRef<number | null>(null);
  const hasFirst = firstPage !== undefined;
  useEffect(() => {
    if (!firstPage || seenAt.current !== null) return;
    if (client.getQueryData(HEAD_KEY) === undefined) client.setQueryData(HEAD_KEY, firstPage);
    seenAt.current = newestLogTime(client.getQueryData<ExplorerTradeLog[]>(HEAD_KEY) ?? firstPage);
  }, [firstPage, client]);
  const head = useQuery({
    queryKey: HEAD_KEY,
    queryFn: () => fetchPage(0),
    enabled: hasFirst,
    refetchInterval: HEAD_POLL_MS,
    staleTime: HEAD_POLL_MS,
  });
  useEffect(() => {
    const logs = head.data;
    if (!logs || seenAt.current === null) return;
    const newest = newestLogTime(logs);
    if (newest <= seenAt.current) return;
    seenAt.current = newest;
    client.setQueryData<Pages>(KEY, (old) => (old ? { ...old, pages: mergeBuybackHead(old.pages, logs) } : old));
  }, [head.data, client]);
}

/** Both buyback kinds over all time, once; ranges cut them on the client. */
export function useBuybackMetrics(range: string, nowMs = Date.now()) {
  const query = useQuery({
    queryKey: ['exchangeMetrics', 'buyback', 'buyback_usdc', 'all', 'all-series'],
    queryFn: async () => {
      const [qrn, usdc] = await Promise.all([fetchExchangeMetrics('buyback', 'all'), fetchExchangeMetrics('buyback_usdc', 'all')]);
      const sorted = (l: MetricPoint[]) => [...l].sort((a, b) => a.timestamp - b.timestamp);
      return { qrn: sorted(qrn), usdc: sorted(usdc) };
    },
  });
  const start = rangeWindowStart(range, nowMs);
  const cut = (l: MetricPoint[] = []) => (start === null ? l : l.filter((p) => p.timestamp * 1000 >= start));
  return {
    chartDataQrn: cut(query.data?.qrn),
    chartDataUsdc: cut(query.data?.usdc),
    rawMetrics: query.data?.qrn ?? [],
    rawMetricsUsdc: query.data?.usdc ?? [],
    isLoading: query.isLoading,
    isError: query.isError,
  };
}

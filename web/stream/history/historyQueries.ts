// The account's finished orders and trades, paged from the exchange.
import { useInfiniteQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useAppStore } from '../../core/store';
import { getNextTradesCursor, type TradesCursor } from '../../trading/presentation/lists';
import { fetchInactiveOrders, fetchTradesPage } from './historyPages';
import { getBookSideIndex } from '../../trading/presentation/orderFigures';
import type { TradeRecord } from '../../trading/presentation/types';
import { selectAllowedMarketIds } from '../../core/selectors/marketSelectors';

const listedOnly = <T extends { market_index?: number; market_id?: number }>(records: T[], allowed: ReadonlySet<number>) =>
  records.filter((r) => allowed.has(Number(r.market_index ?? r.market_id)));

export function useOrderHistoryQuery({ accountIndex, pageSize = 100 }: { accountIndex: number; pageSize?: number }) {
  const filters = useAppStore((s) => s.tableFilters);
  const allowed = useAppStore(selectAllowedMarketIds);
  const params = {
    limit: pageSize,
    account_index: accountIndex,
    market_id: filters.marketId,
    ask_filter: getBookSideIndex(filters.side),
    market_type: filters.marketType,
  };
  const query = useInfiniteQuery({
    queryKey: ['inactiveOrders', params],
    queryFn: ({ pageParam }) => fetchInactiveOrders({ ...params, ...(pageParam ? { cursor: pageParam } : {}) }),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (page) => page.next_cursor || undefined,
  });
  const pages = query.data?.pages;
  const data = useMemo(
    () =>
      listedOnly(
        (pages ?? []).flatMap((p) => p.orders),
        allowed,
      ),
    [pages, allowed],
  );
  return { ...query, data };
}

export function useTradeHistoryQuery({
  accountIndex,
  pageSize = 100,
  isPublicPool = false,
  refetchOnMount = false,
}: {
  accountIndex: number;
  pageSize?: number;
  isPublicPool?: boolean;
  refetchOnMount?: boolean;
}) {
  const filters = useAppStore((s) => s.tableFilters);
  const allowed = useAppStore(selectAllowedMarketIds);
  // A pool's history ignores the table's filters.
  const params = {
    market_id: isPublicPool ? undefined : filters.marketId,
    account_index: accountIndex,
    sort_by: 'timestamp',
    sort_dir: 'desc',
    limit: pageSize,
    ask_filter: isPublicPool ? -1 : getBookSideIndex(filters.side),
    role: isPublicPool ? 'all' : filters.role,
    type: isPublicPool ? 'all' : filters.tradeType,
    aggregate: isPublicPool ? false : filters.aggregateByOrder,
    market_type: isPublicPool ? 'all' : filters.marketType,
  };
  const query = useInfiniteQuery({
    queryKey: ['tradeHistory', params],
    queryFn: ({ pageParam }) => fetchTradesPage(params, pageParam),
    initialPageParam: undefined as TradesCursor | undefined,
    getNextPageParam: (page) => getNextTradesCursor(page, pageSize, accountIndex),
    refetchOnMount: refetchOnMount ? 'always' : false,
  });
  const pages = query.data?.pages;
  const data = useMemo(
    () =>
      listedOnly(
        (pages ?? []).flatMap((p) => p.trades),
        allowed,
      ),
    [pages, allowed],
  ) as TradeRecord[];
  return { ...query, data };
}

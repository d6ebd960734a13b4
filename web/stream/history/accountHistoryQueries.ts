// The account's funding payments, liquidations and funds movements, paged from the exchange by cursor.
import { useInfiniteQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { apiRegistry } from '../../core/init/apiRegistry';
import { selectAllowedMarketIds } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store';
import type { ExchangeRecord } from '../../core/store/types';
import { normalizeLiquidation } from '../shaping/recordShaping';

export const FUNDS_REFRESH_MS = 10_000;
const nextCursor = (page: { next_cursor?: unknown; cursor?: unknown }) => {
  const c = page.next_cursor ?? page.cursor;
  return typeof c === 'string' && c !== '' ? c : undefined;
};
const withCursor = (params: Record<string, unknown>, cursor: string | undefined) => (cursor ? { ...params, cursor } : params);
const sideParam = (side: string) => (side === 'asks' ? 'short' : side === 'bids' ? 'long' : 'all');

export interface FundingEntry {
  timestamp: number;
  market_id: number;
  funding_id: number;
  change: string;
  rate: string;
  position_size: string;
  position_side: 'long' | 'short';
  discount?: string;
}

export function useFundingHistoryQuery({ accountIndex, isPublicPool = false, enabled = true }: { accountIndex: number; isPublicPool?: boolean; enabled?: boolean }) {
  const filters = useAppStore((s) => s.tableFilters);
  const allowed = useAppStore(selectAllowedMarketIds);
  const params = {
    account_index: accountIndex,
    limit: 20,
    side: isPublicPool ? 'all' : sideParam(filters.side),
    market_id: isPublicPool ? undefined : filters.marketId,
  };
  const query = useInfiniteQuery({
    queryKey: ['fundingHistory', params],
    queryFn: async ({ pageParam }) =>
      (await apiRegistry.accountApi.positionFunding(withCursor(params, pageParam))) as { position_fundings?: FundingEntry[]; next_cursor?: string },
    initialPageParam: undefined as string | undefined,
    getNextPageParam: nextCursor,
    enabled,
  });
  const pages = query.data?.pages;
  const data = useMemo(
    () => (pages ?? []).flatMap((p) => p.position_fundings ?? []).filter((f) => allowed.has(Number(f.market_id))),
    [pages, allowed],
  );
  return { ...query, data };
}

export function useLiquidationsQuery({ accountIndex, enabled = true }: { accountIndex: number; enabled?: boolean }) {
  const marketId = useAppStore((s) => s.tableFilters.marketId);
  const allowed = useAppStore(selectAllowedMarketIds);
  const params = { account_index: accountIndex, limit: 20, market_id: marketId };
  const query = useInfiniteQuery({
    queryKey: ['liquidations', params],
    queryFn: async ({ pageParam }) =>
      (await apiRegistry.accountApi.liquidations(withCursor(params, pageParam))) as { liquidations?: ExchangeRecord[]; next_cursor?: string },
    initialPageParam: undefined as string | undefined,
    getNextPageParam: nextCursor,
    enabled,
  });
  const pages = query.data?.pages;
  const data = useMemo(
    () =>
      (pages ?? [])
        .flatMap((p) => p.liquidations ?? [])
        .filter((l) => allowed.has(Number(l.market_id)) && Number((l.trade as ExchangeRecord | undefined)?.size ?? 0) !== 0)
        .map(normalizeLiquidation),
    [pages, allowed],
  );
  return { ...query, data };
}

/** A withdrawal cursor is base64 of {index, index2}; both -1 ends the listing. */
export function nextWithdrawCursor(cursor: unknown): string | undefined {
  if (typeof cursor !== 'string' || cursor === '') return undefined;
  try {
    const { index, index2 } = JSON.parse(atob(cursor)) as { index?: number; index2?: number };
    return index === -1 && index2 === -1 ? undefined : cursor;
  } catch {
    return undefined;
  }
}

type FundsKind = 'depositHistory' | 'withdrawHistory' | 'transferHistory';
const LIST_FIELD: Record<FundsKind, string> = { depositHistory: 'deposits', withdrawHistory: 'withdraws', transferHistory: 'transfers' };

export function useFundsHistoryQuery(kind: FundsKind, params: Record<string, unknown>, enabled = true) {
  const query = useInfiniteQuery({
    queryKey: [kind, params],
    queryFn: async ({ pageParam }) => (await apiRegistry.transactionApi[kind](withCursor(params, pageParam))) as Record<string, unknown>,
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (page) => (kind === 'withdrawHistory' ? nextWithdrawCursor(page.cursor) : nextCursor(page)),
    refetchInterval: FUNDS_REFRESH_MS,
    enabled,
  });
  const pages = query.data?.pages;
  const data = useMemo(() => (pages ?? []).flatMap((p) => (p[LIST_FIELD[kind]] ?? []) as ExchangeRecord[]), [pages, kind]);
  return { ...query, data };
}

// The account's funding payments, liquidations and funds movements, paged from the exchange by cursor.
import { useInfiniteQuery } from '@tanstack/react-query';
import { memberOf } from '../../core/memberOf';
import { useMemo } from 'react';
import { apiRegistry } from '../../core/init/apiRegistry';
import { selectAllowedMarketIds } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store';
import type { OperationParams } from '../../api/operations/apiGroups';
import type { PositionFunding } from '../../api/models';
import { normalizePoolInfo } from '../shaping/recordShaping';

const FUNDS_REFRESH_MS = 10_000;
const nextCursor = (page: { next_cursor?: unknown; cursor?: unknown }) => {
  const c = page.next_cursor ?? page.cursor;
  return typeof c === 'string' && c !== '' ? c : undefined;
};
const withCursor = <P extends object>(params: P, cursor: string | undefined): P => (cursor ? { ...params, cursor } : params);
const sideParam = (side: string) => (side === 'asks' ? 'short' : side === 'bids' ? 'long' : 'all');

export type FundingEntry = PositionFunding;

export function useFundingHistoryQuery({
  accountIndex,
  isPublicPool = false,
  enabled = true,
}: {
  accountIndex: number;
  isPublicPool?: boolean;
  enabled?: boolean;
}) {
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
    queryFn: async ({ pageParam }) => apiRegistry.accountApi.positionFunding(withCursor(params, pageParam)),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: nextCursor,
    enabled,
  });
  const pages = query.data?.pages;
  const data = useMemo(() => (pages ?? []).flatMap((p) => p.position_fundings).filter((f) => allowed.has(f.market_id)), [pages, allowed]);
  return { ...query, data };
}

export function useLiquidationsQuery({ accountIndex, enabled = true }: { accountIndex: number; enabled?: boolean }) {
  const marketId = useAppStore((s) => s.tableFilters.marketId);
  const allowed = useAppStore(selectAllowedMarketIds);
  const params = { account_index: accountIndex, limit: 20, market_id: marketId };
  const query = useInfiniteQuery({
    queryKey: ['liquidations', params],
    queryFn: async ({ pageParam }) => apiRegistry.accountApi.liquidations(withCursor(params, pageParam)),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: nextCursor,
    enabled,
  });
  const pages = query.data?.pages;
  const data = useMemo(
    () =>
      (pages ?? [])
        .flatMap((p) => p.liquidations)
        .filter((l) => allowed.has(l.market_id) && (l.trade?.size ?? 0) !== 0)
        .map(normalizePoolInfo),
    [pages, allowed],
  );
  return { ...query, data };
}

/** A withdrawal cursor is base64 of {index, index2}; both -1 ends the listing. */
export function nextWithdrawCursor(cursor: unknown): string | undefined {
  if (typeof cursor !== 'string' || cursor === '') return undefined;
  try {
    const decoded: unknown = JSON.parse(atob(cursor));
    return memberOf(decoded, 'index') === -1 && memberOf(decoded, 'index2') === -1 ? undefined : cursor;
  } catch {
    return undefined;
  }
}

function useFundsPages<Row>(
  key: readonly unknown[],
  fetchPage: (cursor: string | undefined) => Promise<{ rows: Row[]; next: string | undefined }>,
  enabled: boolean,
) {
  const query = useInfiniteQuery({
    queryKey: key,
    queryFn: ({ pageParam }) => fetchPage(pageParam),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (page) => page.next,
    refetchInterval: FUNDS_REFRESH_MS,
    enabled,
  });
  const pages = query.data?.pages;
  const data = useMemo(() => (pages ?? []).flatMap((p) => p.rows), [pages]);
  return { ...query, data };
}

export const useDepositHistoryQuery = (params: OperationParams<'depositHistory'>, enabled = true) =>
  useFundsPages(
    ['depositHistory', params],
    async (cursor) => {
      const answer = await apiRegistry.transactionApi.depositHistory(withCursor(params, cursor));
      return { rows: answer.deposits, next: nextCursor(answer) };
    },
    enabled,
  );

export const useWithdrawHistoryQuery = (params: OperationParams<'withdrawHistory'>, enabled = true) =>
  useFundsPages(
    ['withdrawHistory', params],
    async (cursor) => {
      const answer = await apiRegistry.transactionApi.withdrawHistory(withCursor(params, cursor));
      return { rows: answer.withdraws, next: nextWithdrawCursor(answer.cursor) };
    },
    enabled,
  );

export const useTransferHistoryQuery = (params: OperationParams<'transferHistory'>, enabled = true) =>
  useFundsPages(
    ['transferHistory', params],
    async (cursor) => {
      const answer = await apiRegistry.transactionApi.transferHistory(withCursor(params, cursor));
      return { rows: answer.transfers, next: nextCursor(answer) };
    },
    enabled,
  );

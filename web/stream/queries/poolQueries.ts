// Public and staking pool lists and the records of one pool.
import { useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import type { PublicPool } from '../../api/models';
import type { OperationParams } from '../../api/operations/apiGroups';
import { apiRegistry } from '../../core/init/apiRegistry';
import { ONE_MINUTE_MS } from '../../core/constants/limits';
import { PublicPoolStatus } from '../../trading/orderModel/enums';
import { getPoolDisplayName } from '../pools/poolDisplay';
import { useAccountExists, useAccountIndex, useExistenceDecided } from './accountQueries';
import { MAX_UINT48, retryExceptCodes, toCodedError } from './queryRules';

export type PoolEntry = PublicPool;
type Api = typeof apiRegistry;

async function poolPage(api: Api, params: OperationParams<'publicPoolsMetadata'>): Promise<PoolEntry[]> {
  const response = await api.accountApi.publicPoolsMetadata(params);
  return response.public_pools;
}
const nextPoolCursor = (page: PoolEntry[]) => (page.length === 0 ? undefined : page[page.length - 1].account_index);

/** Every pool, paging downwards from the highest index until a page is empty. */
export async function fetchAllPublicPools(api: Api, params: Omit<OperationParams<'publicPoolsMetadata'>, 'index'>): Promise<PoolEntry[]> {
  const all: PoolEntry[] = [];
  let index: number | undefined = MAX_UINT48;
  while (index !== undefined) {
    const page = await poolPage(api, { ...params, index });
    all.push(...page);
    index = nextPoolCursor(page);
  }
  return all;
}

export function useAccountPublicPools() {
  const account = useAccountIndex();
  const exists = useAccountExists();
  const params = { limit: 100, filter: 'account_index', account_index: account };
  return useInfiniteQuery({
    queryKey: ['publicPools', params],
    queryFn: ({ pageParam }) => poolPage(apiRegistry, { ...params, index: pageParam }),
    initialPageParam: MAX_UINT48,
    getNextPageParam: nextPoolCursor,
    enabled: exists,
    refetchInterval: ONE_MINUTE_MS,
    refetchOnMount: true,
    select: (data) => data.pages.flat(),
  });
}

/** Pools the lists show: live ones with value and shares, and any the account is part of. */
export function selectListedPools(pools: readonly PoolEntry[], account: number): PoolEntry[] {
  const principal = (p: PoolEntry) => Number(p.account_share?.principal_amount ?? 0);
  return pools
    .filter(
      (p) =>
        (p.status === PublicPoolStatus.Active && Number(p.total_asset_value) >= 0.01 && Number(p.total_shares) > 0) ||
        principal(p) > 0 ||
        p.account_index === account ||
        p.master_account_index === account,
    )
    .sort((a, b) => principal(b) - principal(a) || Number(b.total_asset_value) - Number(a.total_asset_value));
}

export function searchPools(pools: readonly PoolEntry[], search: string, t: (key: string) => string): PoolEntry[] {
  const text = search.trim().toLowerCase();
  if (!text) return [...pools];
  return pools.filter(
    (p) =>
      getPoolDisplayName(p.name, p.account_type, t).toLowerCase().includes(text) ||
      String(p.l1_address ?? '')
        .toLowerCase()
        .includes(text),
  );
}

export function useAllPublicPools({ t, search = '' }: { t: (key: string) => string; search?: string }) {
  const account = useAccountIndex();
  const exists = useAccountExists();
  const decided = useExistenceDecided();
  const params = { limit: 100, filter: 'user', ...(exists ? { account_index: account } : {}) };
  const publicPoolListQuery = useInfiniteQuery({
    queryKey: ['publicPoolsAll', params],
    queryFn: ({ pageParam }) => poolPage(apiRegistry, { ...params, index: pageParam }),
    initialPageParam: MAX_UINT48,
    getNextPageParam: nextPoolCursor,
    enabled: decided,
    refetchInterval: ONE_MINUTE_MS,
    refetchOnMount: true,
  });
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = publicPoolListQuery;
  if (hasNextPage && !isFetchingNextPage) void fetchNextPage();
  const pages = publicPoolListQuery.data?.pages;
  return useMemo(() => {
    const listed = selectListedPools(pages?.flat() ?? [], account);
    const userPublicPools = listed.filter((p) => Number(p.account_share?.principal_amount ?? 0) > 0);
    return { userPublicPools, filteredPublicPools: searchPools(listed, search, t), publicPoolListQuery };
  }, [pages, account, search, t, publicPoolListQuery]);
}

function useSinglePoolList(filter: 'stake' | 'protocol', limit: number) {
  const account = useAccountIndex();
  const exists = useAccountExists();
  const decided = useExistenceDecided();
  const params = { index: MAX_UINT48, limit, filter, ...(exists ? { account_index: account } : {}) };
  return useQuery({
    queryKey: [filter === 'stake' ? 'stakingPools' : 'publicPools', params],
    queryFn: () => poolPage(apiRegistry, params),
    enabled: decided,
    refetchInterval: ONE_MINUTE_MS,
    refetchOnMount: true,
  });
}
export const useStakingPools = () => useSinglePoolList('stake', 100);
export function useProtocolPool() {
  const query = useSinglePoolList('protocol', 1);
  return { ...query, data: query.data?.[0] };
}

export function usePublicPoolAccount(pool: number | null | undefined) {
  const params = { by: 'index', value: String(pool) };
  return useQuery({
    queryKey: ['publicPools', params],
    queryFn: async () => {
      try {
        const response = await apiRegistry.accountApi.account(params);
        return response.accounts[0] ?? null;
      } catch (error) {
        throw await toCodedError(error);
      }
    },
    enabled: pool !== null && pool !== undefined,
    refetchInterval: 5_000,
    retry: retryExceptCodes([21102, 29404]),
  });
}

/** A pool's name and description as its metadata holds them; public and staking pools are cached apart. */
function usePoolMetadata(key: 'publicPoolMetadata' | 'stakingPoolMetadata', pool: number | null | undefined) {
  const params = { by: 'index', value: String(pool) };
  return useQuery({
    queryKey: [key, params],
    queryFn: async () => {
      try {
        const response = await apiRegistry.accountApi.accountMetadata(params);
        return response.account_metadatas[0] ?? null;
      } catch (error) {
        throw await toCodedError(error);
      }
    },
    enabled: pool !== null && pool !== undefined,
    retry: retryExceptCodes([20001, 21100]),
  });
}

export const usePublicPoolMetadata = (pool: number | null | undefined) => usePoolMetadata('publicPoolMetadata', pool);
export const useStakingPoolMetadata = (pool: number | null | undefined) => usePoolMetadata('stakingPoolMetadata', pool);

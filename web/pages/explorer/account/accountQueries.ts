// The account page's queries: the account record from the exchange, the rest from the explorer.
import { useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { apiRegistry } from '../../../core/init/apiRegistry';
import type { AccountRecord } from '../../../stream/queries/accountQueries';
import { explorerAccountsApi } from '../../../api/explorer';
import { accountAssets, accountPositions } from '../shared/answers';
import { accountLookup, EXPLORER_LOGS_PAGE_SIZE, logsCacheKey, nextLogsOffset, requestKinds } from './accountKey';

export function useExplorerAccountRecord(key: string) {
  const lookup = accountLookup(key);
  return useQuery({
    queryKey: ['account', lookup],
    queryFn: async () => ((await apiRegistry.accountApi.account(lookup))?.accounts ?? []) as AccountRecord[],
    enabled: key !== '',
  });
}

export const usePositions = (param: string) =>
  useQuery({
    queryKey: ['recentPositions', param],
    queryFn: async () => accountPositions(await explorerAccountsApi.accountsParamPositionsGet({ param })),
  });

export const useAccountAssets = (param: string) =>
  useQuery({
    queryKey: ['accountAssets', param],
    queryFn: async () => accountAssets(await explorerAccountsApi.accountsParamAssetsGet({ param })),
  });

export function useSubAccounts(l1Address: string) {
  return useInfiniteQuery({
    queryKey: ['explorerAccount', { by: 'l1_address', value: l1Address }],
    initialPageParam: undefined as number | string | undefined,
    queryFn: async ({ pageParam }) =>
      apiRegistry.accountApi.account({
        by: 'l1_address',
        value: l1Address,
        active_only: true,
        ...(pageParam ? { cursor: pageParam } : {}),
      }),
    getNextPageParam: (last) => last.next_cursor || undefined,
  });
}

export function useAccountLogs(param: string, selection: readonly string[], enabled = true) {
  return useInfiniteQuery({
    queryKey: logsCacheKey(param, selection),
    initialPageParam: 0,
    enabled,
    queryFn: async ({ pageParam }) => {
      const response = await explorerAccountsApi.accountsParamLogsGetRaw({
        param,
        pub_data_type: requestKinds(selection),
        limit: EXPLORER_LOGS_PAGE_SIZE,
        offset: pageParam,
      });
      // Paging counts the logs as sent, also those that do not read and drop out of the page.
      const sent: unknown = await response.raw.clone().json();
      const logs = await response.value();
      return { logs, received: Array.isArray(sent) ? sent.length : logs.length, offset: pageParam };
    },
    getNextPageParam: (last) => nextLogsOffset(last.received, last.offset),
  });
}

// Queries of the connected address and the current account.
import { useMutation, useQuery } from '@tanstack/react-query';
import { useEffect } from 'react';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store';
import type { Account, AccountLimitsResponse, AccountMetadata, ApiKey } from '../../api/models';
import type { OperationParams } from '../../api/operations/apiGroups';
import { ONE_MINUTE_MS } from '../../core/constants/limits';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { retryUnlessBadRequest } from './queryRules';

export type AccountRecord = Account;

export const useL1Address = () => useAppStore((s) => s.l1Address);
export const useAccountIndex = () => useAppStore((s) => s.accountIndex);
export const useAccountExists = () => useAppStore((s) => s.accountExistence === 'Exists');
export const useExistenceDecided = () => useAppStore((s) => s.accountExistence !== 'Deciding');

export function useL1Accounts() {
  const address = useL1Address();
  return useQuery({
    queryKey: ['account', address],
    queryFn: async () => {
      const response = await apiRegistry.accountApi.account({ by: 'l1_address', value: address });
      return response.accounts;
    },
    enabled: Boolean(address),
    refetchInterval: retryUnlessBadRequest,
  });
}

export function useAccountMetadata() {
  const address = useL1Address();
  const exists = useAccountExists();
  const params = { by: 'l1_address', value: address };
  return useQuery({
    queryKey: ['accountMetadata', params],
    queryFn: async () => {
      const response = await apiRegistry.accountApi.accountMetadata(params);
      const byIndex: Record<string, AccountMetadata> = {};
      for (const m of response.account_metadatas) byIndex[String(m.account_index)] = m;
      return byIndex;
    },
    enabled: exists && Boolean(address),
    refetchInterval: retryUnlessBadRequest,
  });
}

export function useApiKeys(enabled = true) {
  const account = useAccountIndex();
  return useQuery({
    queryKey: ['apikeys', account],
    queryFn: async (): Promise<ApiKey[]> => (await apiRegistry.accountApi.apikeys({ account_index: account })).api_keys,
    enabled: account !== 0 && enabled,
  });
}

export function useMakerOnlyApiKeys(enabled = true) {
  const account = useAccountIndex();
  return useQuery({
    queryKey: ['makerOnlyApiKeys', account],
    queryFn: async () => (await apiRegistry.accountApi.getMakerOnlyApiKeys({ account_index: account })).api_key_indexes ?? [],
    enabled: account !== 0 && enabled,
  });
}

export function useAccountLimits() {
  const account = useAccountIndex();
  const exists = useAccountExists();
  return useQuery({
    queryKey: ['account_limits', account],
    queryFn: () => apiRegistry.accountApi.accountLimits({ account_index: account }),
    enabled: exists,
    refetchInterval: ONE_MINUTE_MS,
    staleTime: ONE_MINUTE_MS,
  });
}

const TIER_NAMES = new Set(['standard', 'premium', ...Array.from({ length: 7 }, (_, i) => `premium_${i + 1}`)]);

/** The store's tier fields from a limits record; a public pool account counts as premium. */
export function userTierFromLimits(limits: AccountLimitsResponse, isPublicPool: boolean) {
  const tier = limits.user_tier === 'premium' ? 'premium' : 'standard';
  const name = typeof limits.user_tier_name === 'string' && TIER_NAMES.has(limits.user_tier_name) ? limits.user_tier_name : null;
  const last = limits.user_tier_last_update;
  return {
    accountLimits: limits,
    userTier: isPublicPool ? 'premium' : tier,
    userTierName: isPublicPool ? 'premium' : name,
    userTierLastUpdate: typeof last === 'number' ? last : null,
  };
}

export function useSyncUserTier() {
  const { data } = useAccountLimits();
  const isPublicPool = useIsPublicPoolAccount();
  useEffect(() => {
    if (data) useAppStore.setState(userTierFromLimits(data, isPublicPool));
  }, [data, isPublicPool]);
}

export function useChangeAccountTier() {
  const account = useAccountIndex();
  return useMutation({
    mutationFn: (fields: OperationParams<'changeAccountTier'>) => apiRegistry.accountApi.changeAccountTier(fields),
    onSuccess: (_response, fields) => {
      useAppStore.setState({ userTier: String(fields.new_tier) });
      void queryClient.invalidateQueries({ queryKey: ['account_limits', account] });
    },
  });
}

const indexOf = (a: AccountRecord) => a.index ?? a.account_index;
const isPublicPoolType = (a: AccountRecord) => a.account_type === AccountType.Public || a.account_type === AccountType.QuorlinPublic;

export function useCurrentAccountRecord(): AccountRecord | undefined {
  const { data } = useL1Accounts();
  const account = useAccountIndex();
  return data?.find((a) => indexOf(a) === account);
}
export const useMainAccount = () => useL1Accounts().data?.find((a) => a.account_type === AccountType.Main);
/** @public */
export const useSubAccounts = () => (useL1Accounts().data ?? []).filter((a) => a.account_type === AccountType.Sub);
export const usePublicPoolAccounts = () => (useL1Accounts().data ?? []).filter(isPublicPoolType);

/** The connected address's public pool account with this index. */
export function findPublicPoolAccount(accounts: readonly AccountRecord[] | undefined, pool: number) {
  return (accounts ?? []).find((a) => isPublicPoolType(a) && indexOf(a) === pool);
}
/** The current account is the address's Main account and the pool is one of its public pools.
 * @public
 */
export function isOwnPublicPool(accounts: readonly AccountRecord[] | undefined, currentAccount: number, pool: number) {
  const main = (accounts ?? []).find((a) => a.account_type === AccountType.Main);
  return main !== undefined && indexOf(main) === currentAccount && findPublicPoolAccount(accounts, pool) !== undefined;
}

export function useIsPublicPoolAccount() {
  const record = useCurrentAccountRecord();
  return record !== undefined && isPublicPoolType(record);
}

export function useL1Metadata() {
  const l1Address = useAppStore((s) => s.l1Address);
  const enabled = useAppStore((s) => s.accountExistence === 'Exists' && s.accountIndex > 0);
  return useQuery({
    queryKey: ['l1_metadata', { l1_address: l1Address }],
    queryFn: () => apiRegistry.accountApi.l1Metadata({ l1_address: l1Address }),
    enabled: enabled && Boolean(l1Address),
  });
}

// The account's read-only tokens: plain authorised REST calls, no transaction.
import { useMutation, useQuery } from '@tanstack/react-query';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { READ_SCOPE, type TokenRecord } from './tokenRules';

export interface CreatedToken extends TokenRecord {
  api_token?: string;
}

const invalidate = () => void queryClient.invalidateQueries({ queryKey: ['readOnlyTokens'] });

export function useReadOnlyTokens() {
  const account = useAppStore((s) => s.accountIndex);
  return useQuery({
    queryKey: ['readOnlyTokens', account],
    queryFn: async (): Promise<TokenRecord[]> => (await apiRegistry.accountApi.tokens({ account_index: account }))?.api_tokens ?? [],
    enabled: account !== 0,
  });
}

export function useCreateReadOnlyToken() {
  return useMutation({
    // The answer holds the token text: keep no copy in the cache once the dialog lets go of it.
    gcTime: 0,
    mutationFn: async (p: { name: string; subAccountAccess?: boolean; expiryUnix: number; scopes?: string }): Promise<CreatedToken> =>
      apiRegistry.accountApi.tokensCreate({
        account_index: useAppStore.getState().accountIndex,
        name: p.name,
        expiry: p.expiryUnix,
        // Always sent: an absent field is not "no access".
        sub_account_access: p.subAccountAccess ?? false,
        scopes: p.scopes ?? READ_SCOPE,
      }),
    onSuccess: invalidate,
  });
}

export function useRevokeReadOnlyToken() {
  return useMutation({
    mutationFn: (tokenId: number) =>
      apiRegistry.accountApi.tokensRevoke({ account_index: useAppStore.getState().accountIndex, token_id: tokenId }),
    onSuccess: invalidate,
  });
}

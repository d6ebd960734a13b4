// The account's maker-only key list.
import { useMutation } from '@tanstack/react-query';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store';
import { accountApi } from '../nonce/txApis';

const makerOnlyApiKeysQueryKey = (accountIndex: number) => ['makerOnlyApiKeys', accountIndex] as const;

export async function setMakerOnlyApiKeys(accountIndex: number, apiKeyIndexes: number[]) {
  const answer = await accountApi().setMakerOnlyApiKeys({ account_index: accountIndex, api_key_indexes: JSON.stringify(apiKeyIndexes) });
  const key = makerOnlyApiKeysQueryKey(accountIndex);
  queryClient.setQueryData(key, { api_key_indexes: apiKeyIndexes });
  void queryClient.invalidateQueries({ queryKey: key, refetchType: 'none' });
  return answer;
}

/** @public */
export function useSetMakerOnlyApiKeys() {
  return useMutation({
    mutationFn: ({ apiKeyIndexes }: { apiKeyIndexes: number[] }) => setMakerOnlyApiKeys(useAppStore.getState().accountIndex, apiKeyIndexes),
  });
}

// Whether the exchange knows this device's key for an account, as the account check cached it.
import { useCallback } from 'react';
import { isImpersonating } from '../../core/storage/accessors';
import { queryClient } from '../../core/queryClient';

export const isRegisteredQueryKey = (accountIndex: number) => ['isRegistered', accountIndex] as const;

/** True while an impersonation token is stored; else the cached answer, which may be absent. */
export function isAccountRegistered(accountIndex: number): boolean | undefined {
  if (isImpersonating()) return true;
  return queryClient.getQueryData<boolean>(isRegisteredQueryKey(accountIndex));
}

export function setRegisteredCache(accountIndex: number, value: boolean): void {
  queryClient.setQueryData(isRegisteredQueryKey(accountIndex), value);
}

export function useSetRegisteredCache(): (accountIndex: number, value: boolean) => void {
  return useCallback(setRegisteredCache, []);
}

// After a deposit the exchange opens the account by itself; the page waits for it to appear.
import { useMutation } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store';
import { walletServices } from './walletServices';

export const CREATE_ACCOUNT_POLL_MS = 3_000;
export const ADDRESS_REQUIRED = 'User address is required for creating account';

async function accountCount(address: string): Promise<number> {
  try {
    const answer = await apiRegistry.accountApi.account({ by: 'l1_address', value: address });
    return answer.accounts.length;
  } catch {
    return 0;
  }
}

export async function waitForAccount(address: string, sleep = (ms: number) => new Promise((r) => setTimeout(r, ms))): Promise<void> {
  if (!address) throw new Error(ADDRESS_REQUIRED);
  while ((await accountCount(address)) === 0) await sleep(CREATE_ACCOUNT_POLL_MS);
}

function useCreateAccount() {
  return useMutation({ mutationFn: (address: string) => waitForAccount(address) });
}

export function useAutoCreateAccount(): void {
  const l1Address = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const { shouldCreateAccount } = walletServices.useDepositTracking();
  const { mutate } = useCreateAccount();
  const started = useRef(new Set<string>());
  useEffect(() => {
    if (!l1Address || accountIndex !== 0 || !shouldCreateAccount || started.current.has(l1Address)) return;
    started.current.add(l1Address);
    mutate(l1Address, { onSuccess: () => void queryClient.invalidateQueries({ queryKey: ['account'] }) });
  }, [l1Address, accountIndex, shouldCreateAccount, mutate]);
}

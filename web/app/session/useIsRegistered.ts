// The key check of the current account as a query, and the verification of a chosen account.
import { useMutation, useQuery } from '@tanstack/react-query';
import type { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { writeLastAccountIndex, writeLastL1Address } from '../../core/storage/accessors';
import { useAppStore } from '../../core/store';
import { useCurrentAccountRecord } from '../../stream/queries/accountQueries';
import { isRegisteredQueryKey, setRegisteredCache } from '../../tx';
import { checkStoredKey } from './checkStoredKey';

const IS_REGISTERED_RETRY_MS = 2_000;

/** null while the answer is not known. */
export function useIsRegistered(): boolean | null {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const record = useCurrentAccountRecord();
  const { data } = useQuery({
    queryKey: isRegisteredQueryKey(accountIndex),
    queryFn: () => checkStoredKey(accountIndex),
    enabled: record !== undefined,
    refetchInterval: (query) => (typeof query.state.data === 'boolean' ? false : IS_REGISTERED_RETRY_MS),
  });
  return typeof data === 'boolean' ? data : null;
}

export interface VerifiableAccount {
  index: number;
  l1_address: string;
  account_trading_mode?: number | null;
}

export function useVerifyAccount() {
  return useMutation({
    mutationKey: ['verify'],
    mutationFn: async (account: VerifiableAccount) => {
      const registered = await checkStoredKey(account.index);
      setRegisteredCache(account.index, registered);
      writeLastAccountIndex(account.index);
      writeLastL1Address(account.l1_address);
      useAppStore.setState({
        accountIndex: account.index,
        accountTradingMode: typeof account.account_trading_mode === 'number' ? account.account_trading_mode : null,
        accountExistence: registered ? 'Exists' : 'KeysDontMatch',
        showOnboarding: !registered,
      });
      return registered;
    },
  });
}

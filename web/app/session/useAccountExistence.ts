// The existence state from the session's parts, written to the store whenever it changes.
import { useEffect } from 'react';
import type { AccountExistence } from '../../trading/orderModel/accountEnums';
import { isImpersonating } from '../../core/storage/accessors';
import { useAppStore } from '../../core/store';
import { useL1Accounts } from '../../stream/queries/accountQueries';
import { httpStatusOf } from '../../stream/queries/queryRules';
import { useIsGeoRestricted as useGeoQuery } from '../../stream/queries/bridgeQueries';
import { walletServices } from './walletServices';
import { accountExistenceState } from './existenceState';
import { useIsRegistered } from './useIsRegistered';

function useAccountExistenceState(): AccountExistence {
  const l1Initialized = useAppStore((s) => s.l1Initialized);
  const l1Address = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const accounts = useL1Accounts();
  const isRegistered = useIsRegistered();
  const deposit = walletServices.useDepositTracking();
  return accountExistenceState({
    l1Initialized,
    l1Address,
    accounts: { status: accounts.status, httpStatus: httpStatusOf(accounts.error) },
    accountIndex,
    impersonating: isImpersonating(),
    isRegistered,
    deposit,
  });
}

export function useSyncAccountExistence(): void {
  const state = useAccountExistenceState();
  useEffect(() => {
    if (useAppStore.getState().accountExistence !== state) useAppStore.setState({ accountExistence: state });
  }, [state]);
}

export const useAccountExists = () => useAppStore((s) => s.accountExistence === 'Exists');
export const useAccountDeciding = () => useAppStore((s) => s.accountExistence === 'Deciding');
/** @public */
export const useKeysDontMatch = () => useAppStore((s) => s.accountExistence === 'KeysDontMatch');

/** True only for an explicit refusal with the region code. */
export function useIsGeoRestricted(): boolean {
  return useGeoQuery().data === true;
}

// Both hooks run on every render; a short-circuit would change the hook order when the account flips.
export function useCanTrade(): boolean {
  const exists = useAccountExists();
  const geoRestricted = useIsGeoRestricted();
  return exists && !geoRestricted;
}

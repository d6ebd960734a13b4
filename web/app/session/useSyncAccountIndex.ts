// The account pick, run whenever the address's accounts query changes.
import { useEffect } from 'react';
import { readLastAccountIndex, readOverriddenAccountIndex } from '../../core/storage/accessors';
import { useAppStore } from '../../core/store';
import { useL1Accounts } from '../../stream/queries/accountQueries';
import { pickAccount } from './accountPick';

const valueOf = (stored: { found: boolean; value?: number }) => (stored.found && Number.isFinite(stored.value) ? stored.value! : null);

export function useSyncAccountIndex(): void {
  const { status, data, dataUpdatedAt, errorUpdatedAt } = useL1Accounts();
  useEffect(() => {
    if (status === 'pending') return;
    if (status === 'error') {
      useAppStore.setState({ accountIndex: 0, accountExistence: 'Deciding' });
      return;
    }
    const pick = pickAccount(
      data ?? [],
      { lastAccountIndex: valueOf(readLastAccountIndex()), overriddenAccountIndex: valueOf(readOverriddenAccountIndex()) },
      useAppStore.getState().didJustConnect,
    );
    useAppStore.setState({ ...pick, didJustConnect: false });
  }, [status, data, dataUpdatedAt, errorUpdatedAt]);
}

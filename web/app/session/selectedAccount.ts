// Whether the account in use is the address's main account or one of its sub-accounts.
import { useAppStore } from '../../core/store';
import { useMainAccount } from '../../stream';

export function useIsMainAccountSelected(): boolean {
  const main = useMainAccount();
  const accountIndex = useAppStore((s) => s.accountIndex);
  return main !== undefined && (main.index ?? main.account_index) === accountIndex;
}
export const useIsSubAccountSelected = (): boolean => !useIsMainAccountSelected();

import { useEffect } from 'react';
import { setErrorReportUser } from '../../core/errorReporting';
import { useCurrentAccountRecord } from '../../stream';

/** Tags error reports with the current account, or clears the tag when there is none. */
export function useErrorReportUser(): void {
  const account = useCurrentAccountRecord();
  const id = account ? String(account.index ?? account.account_index) : null;
  const l1Address = account ? String(account.l1_address ?? '') : '';
  useEffect(() => {
    setErrorReportUser(id !== null ? { id, l1_address: l1Address } : null);
  }, [id, l1Address]);
}

import * as Sentry from '@sentry/react';
import { useEffect } from 'react';
import { useAppStore } from '../../core/store';

/** Tags error reports with the current account, or clears the tag when there is none. */
export function useErrorReportUser(): void {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const l1Address = useAppStore((s) => s.l1Address);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  useEffect(() => {
    try {
      Sentry.setUser(exists && accountIndex > 0 ? { id: String(accountIndex), l1_address: l1Address } : null);
    } catch {
      /* reporting not started */
    }
  }, [exists, accountIndex, l1Address]);
}

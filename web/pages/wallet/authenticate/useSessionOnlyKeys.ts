import { useEffect, useState } from 'react';
import { sealingMode } from '../../../core/storage/signatureVault';

/** Whether a remembered key lasts only this session: the desktop's secret store did not answer. */
export function useSessionOnlyKeys(): boolean {
  const [sessionOnly, setSessionOnly] = useState(false);
  useEffect(() => {
    let live = true;
    void sealingMode().then((mode) => live && setSessionOnly(mode === 'memory'));
    return () => {
      live = false;
    };
  }, []);
  return sessionOnly;
}

// At start, a contract deposit still stored from an earlier session is followed again; its
// arrival is announced once. Bridge deposits are announced as their records complete.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { readLastL1Deposit } from '../../../core/storage/accessors';
import { pollL1Transaction } from '../../../tx';
import { announceArrival } from './announceArrival';
import { BridgeArrivalWatcher } from './BridgeArrivalWatcher';

export function DepositArrivalWatcher() {
  const { t } = useTranslation();
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    const stored = readLastL1Deposit();
    if (!stored.found) return;
    pollL1Transaction(stored.value.hash).then(
      () => announceArrival(t),
      () => undefined, // followed again at the next start
    );
  }, [t]);
  return <BridgeArrivalWatcher />;
}

// What a followed deposit does when it arrives; kept apart from the contract layer so the
// start-up watcher stays small.
import { analytics, EVENTS } from '../../../app/analytics';
import { toast, TOAST_IDS } from '../../../app/ui/toast';
import { clearLastL1Deposit, readLastL1Deposit } from '../../../core/storage/accessors';

/** The success actions of a followed deposit, shared by the dialog and the arrival watcher. */
export function announceArrival(t: (key: string) => string, sourceChainId?: number) {
  const stored = readLastL1Deposit();
  clearLastL1Deposit();
  analytics.track(EVENTS.DEPOSIT_COMPLETED, {
    integration: 'quorlin',
    ...(stored.found ? { source_chain_id: sourceChainId, token_symbol: stored.value.token, amount: stored.value.amount } : {}),
  });
  toast.success(t('collateral_arrived'), { id: TOAST_IDS.collateralArrived, duration: Infinity });
}

// Opening the outside checkout: tracking starts, the kit opens with the account's route, and a
// checkout that cannot start or a blocked user falls back to the classic dialog.
import { useCallback } from 'react';
import { analytics, EVENTS } from '../../../app/analytics';
import { captureException } from '../../../core/errorReporting/errorReporter';
import { useAppStore } from '../../../core/store';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import { checkoutConfigFor } from './checkoutConfig';
import { loadCheckoutKit } from './checkoutKit';

const GEOBLOCKS = new Set(['fullGeoblock', 'semiGeoblock']);

function toClassicDialog() {
  const flow = useDepositFlowStore.getState();
  flow.setFunkitModalOpen(false);
  flow.openModal();
}

/** Hides and drops the open checkout and opens the classic dialog in its place. */
export async function dropCheckoutForClassicDialog(): Promise<void> {
  const kit = await loadCheckoutKit();
  kit?.softHide();
  kit?.discard();
  toClassicDialog();
}

export function useFunkitCheckout(): { startFunkitCheckout: () => Promise<void> } {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const wallet = useAppStore((s) => s.l1Address);
  const startFunkitCheckout = useCallback(async () => {
    const flow = useDepositFlowStore.getState();
    flow.startFunkitTracking(Date.now());
    flow.setFunkitModalOpen(true);
    try {
      const kit = await loadCheckoutKit();
      if (!kit) throw new Error('no checkout kit in this build');
      await kit.beginCheckout(checkoutConfigFor(accountIndex, wallet), {
        user: wallet,
        onClose: () => useDepositFlowStore.getState().setFunkitModalOpen(false),
        onCheckoutBlocked: ({ blockedReason }) => {
          analytics.track(EVENTS.FUNKIT_CHECKOUT_BLOCKED, { blockedReason });
          if (GEOBLOCKS.has(blockedReason)) void dropCheckoutForClassicDialog();
        },
      });
      // Switched back to the classic dialog while the checkout was still starting.
      if (!useDepositFlowStore.getState().isFunkitModalOpen) kit.discard();
    } catch (error) {
      captureException(error, { integration: 'funkit' });
      toClassicDialog();
    }
  }, [accountIndex, wallet]);
  return { startFunkitCheckout };
}

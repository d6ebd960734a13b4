// The checkout's recent deposits, and the arrival notices of those completed since a checkout
// started: one toast and one analytics record per deposit, however many buttons watch.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { toast, TOAST_IDS } from '../../../app/ui/toast';
import { selectAssetMetas } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import type { DepositIntegration } from '../deposit/depositHooks';
import { deliveredBy, depositsToAnnounce } from './checkoutArrivals';
import type { CheckoutDeposit } from './checkoutKit';
import { loadCheckoutKit } from './checkoutKit';

const RECENT_DEPOSITS = 10;
const REFRESH_MS = 5_000;

/** The kit's last deposits for the wallet, asked for only while the checkout is the integration. */
export function useCheckoutRecentDeposits(enabled: boolean) {
  const wallet = useAppStore((s) => s.l1Address);
  return useQuery({
    queryKey: ['checkoutRecentDeposits', wallet],
    queryFn: async (): Promise<CheckoutDeposit[]> => (await (await loadCheckoutKit())?.recentDeposits(wallet, RECENT_DEPOSITS)) ?? [],
    enabled: enabled && Boolean(wallet),
    refetchInterval: REFRESH_MS,
  });
}

export function useFunkitDepositNotifier({ selectedIntegration }: { selectedIntegration: DepositIntegration }): {
  isDepositPending: boolean;
} {
  const { t } = useTranslation();
  const deposits = useCheckoutRecentDeposits(selectedIntegration === 'funkit').data;
  const tracking = useDepositFlowStore((s) => s.funkitTracking);

  // A change of integration, not a button mounting, ends the watch.
  const integration = useRef(selectedIntegration);
  useEffect(() => {
    if (integration.current === selectedIntegration) return;
    integration.current = selectedIntegration;
    useDepositFlowStore.getState().resetFunkitTracking();
  }, [selectedIntegration]);

  useEffect(() => {
    if (!deposits || !tracking) return;
    let announced = 0;
    for (const deposit of depositsToAnnounce(deposits, tracking)) {
      // Every mounted button runs this: the store's current list decides who announces.
      const current = useDepositFlowStore.getState().funkitTracking;
      if (!current || current.notifiedIds.includes(deposit.id)) continue;
      useDepositFlowStore.getState().notifyFunkitDeposit(deposit.id);
      announced += 1;
      const assets = Object.values(selectAssetMetas(useAppStore.getState()));
      analytics.track(EVENTS.DEPOSIT_COMPLETED, {
        integration: 'funkit',
        source_chain_id: deposit.fromChainId,
        ...deliveredBy(deposit, assets),
      });
      toast.success(t('collateral_arrived'), { id: TOAST_IDS.collateralArrived, duration: Infinity });
    }
    const announcedBefore = tracking.notifiedIds.length > 0;
    if ((announced > 0 || announcedBefore) && !deposits.some((d) => d.state === 'PENDING_RECEIVAL'))
      useDepositFlowStore.getState().resetFunkitTracking();
  }, [deposits, tracking, t]);

  return { isDepositPending: (deposits ?? []).some((d) => d.state === 'PENDING_RECEIVAL') };
}

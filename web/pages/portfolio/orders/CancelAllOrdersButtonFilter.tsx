// "Cancel All" while filters are set: cancels exactly the filtered orders, in batches, and reports
// how many went through.
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { Modal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { MAX_CLOSE_POSITIONS_STANDARD } from '../../../core/constants/limits';
import { useAppStore } from '../../../core/store/appStore';
import {
  setTableMarketFilter,
  setTableMarketTypeFilter,
  setTableOrderTypeFilter,
  setTableSideFilter,
} from '../../../core/store/tableFilterActions';
import { sendOrderBatch } from '../../../tx/send/orderBatch';
import { sendInBatches } from '../closeAll/closeAllPlan';
import { cancelOperations, cancelOutcome, cappedCandidates } from './filteredCancelAll';
import { useIsCancellingOrder } from '../../../app/orders/useCancelOrder';

export interface CancelCandidate {
  marketId: number;
  orderId: string;
}

export function CancelAllOrdersButtonFilter({
  candidates,
  phrase,
  orderTypeFilter,
}: {
  /** The rows the table shows under the current filters. */
  candidates: readonly CancelCandidate[];
  phrase: string;
  orderTypeFilter: string;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const tier = useAppStore((s) => s.userTier);
  const filters = useAppStore((s) => s.tableFilters);
  const canTrade = useCanTrade();
  const cancelling = useIsCancellingOrder();
  const kept = cappedCandidates(candidates, tier);
  const capped = kept.length < candidates.length;

  const once = useSingleFlight();
  const mutation = useMutation({
    mutationFn: async () => {
      analytics.track(EVENTS.ORDER_CANCELLED, {
        orderCount: kept.length,
        sideFilter: filters.side,
        orderTypeFilter,
        marketFilter: filters.marketId ?? 'all',
      });
      const accountIndex = useAppStore.getState().accountIndex;
      return sendInBatches(cancelOperations(kept), (batch) => sendOrderBatch(accountIndex, batch));
    },
    onSuccess: async ({ results, failedBatches }) => {
      const outcome = cancelOutcome(results);
      if (outcome.kind === 'all') {
        setTableSideFilter('all');
        setTableMarketFilter(undefined);
        setTableOrderTypeFilter('all');
        setTableMarketTypeFilter('all');
        toast.success(t('orders_cancelled'), { subtitle: t('order_cancelled_subtitle') });
      } else {
        if (failedBatches.length > 0) await toastApiError(results.find((r) => r instanceof Error));
        if (outcome.kind === 'none' && failedBatches.length === 0) toast.error(t('orders_cancel_fail'));
        if (outcome.kind === 'partial') {
          toast.success(t('orders_cancelled_successfully_partial', { count: outcome.cancelled, outOf: outcome.outOf }));
          toast.error(t('orders_cancel_fail_partial', { count: outcome.failed, outOf: outcome.outOf }));
        }
      }
    },
    onError: (error) => toastApiError(error),
    onSettled: () => setOpen(false),
  });
  const busy = mutation.isPending || cancelling;

  return (
    <>
      <button type="button" className="qp-link-button qp-down" data-testid="cancel-all-orders-button" onClick={() => setOpen(true)}>
        {t('cancel_all', 'Cancel All')}
      </button>
      <Modal
        open={open}
        onOpenChange={(o) => !mutation.isPending && setOpen(o)}
        title={t('cancel_all_orders_filters', { filters: phrase })}
        dataTestId="cancel-filtered-orders-modal"
        buttons={
          <div className="qp-modal-buttons">
            <Button variant="neutral" text={t('back', 'Back')} disabled={mutation.isPending} onClick={() => setOpen(false)} />
            <Button
              variant="danger"
              text={t('confirm')}
              dataTestId="confirm-cancel-all-orders-button"
              disabled={busy || kept.length === 0}
              isLoading={mutation.isPending}
              onClick={() => once((done) => mutation.mutate(undefined, { onSettled: done }))}
            />
          </div>
        }
      >
        <p className="qp-modal-text">
          {t('cancel_all_orders_filters_description', { activeOrderCount: candidates.length, filters: phrase })}
        </p>
        {capped && (
          <p className="qp-modal-warning">
            {t('cancel_all_orders_free_tier_limit_warning', { limit: MAX_CLOSE_POSITIONS_STANDARD })}{' '}
            {canTrade && (
              <button
                type="button"
                className="qp-link-button"
                onClick={() => {
                  analytics.track(EVENTS.TIER_SWITCH_BUTTON_CLICKED, { source: 'cancel_all_modal' });
                  useAppStore.setState({ showAccountTierSwitch: true });
                }}
              >
                {t('upgrade_to_premium')}
              </button>
            )}
          </p>
        )}
      </Modal>
    </>
  );
}

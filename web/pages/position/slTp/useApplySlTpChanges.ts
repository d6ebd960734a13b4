// The mutation the position forms and the chart use to send take-profit/stop-loss changes.
import { useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { queryClient } from '../../../core/queryClient';
import { selectActiveOrdersByMarketId } from '../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { sendGroupedOrders } from '../../../tx/builders/sendOrders';
import { sendOrderBatch } from '../../../tx/send/orderBatch';
import { applySlTpChanges, judgeOutcomes, type OperationOutcome, type SlTpSenders } from './applySlTpChanges';
import type { SlTpOperation } from './planSlTpOperations';

export const ORDER_TOAST_DURATION_MS = 6_000;
const t = (key: string, values?: Record<string, unknown>) => i18next.t(key, values);
const defaultSenders: SlTpSenders = { sendGroupedOrders, sendOrderBatch };

function trackModifies(accountIndex: number, diffs: readonly SlTpOperation[]) {
  const s = useAppStore.getState();
  for (const d of diffs) {
    if (d.type !== 'modify') continue;
    const order = selectActiveOrdersByMarketId(s, { accountIndex, marketId: d.params.marketId }).find((o) => String(o.order_id) === d.params.orderId);
    if (order) analytics.track(ANALYTICS_EVENTS.ORDER_MODIFIED, { marketId: d.params.marketId, side: order.is_ask ? 'short' : 'long', type: order.type, source: 'position' });
  }
}

const describeOp = (d: SlTpOperation) => (d.type === 'create' ? d.params.orderType : d.type);

export async function runSlTpChanges(
  diffs: readonly SlTpOperation[],
  position: { sign: number; position: number; market_id: number },
  senders: SlTpSenders = defaultSenders,
): Promise<OperationOutcome[]> {
  const accountIndex = Number(useAppStore.getState().accountIndex);
  trackModifies(accountIndex, diffs);
  const allCancels = diffs.every((d) => d.type === 'cancel');
  const title = allCancels ? t('cancelling_order') : t('modify_position', { defaultValue: 'Modify position' });
  const id = toast.loading(title, { subtitle: allCancels ? t('cancelling_order_subtitle') : undefined, duration: ORDER_TOAST_DURATION_MS });
  let outcomes: OperationOutcome[];
  try {
    outcomes = await applySlTpChanges(accountIndex, diffs, senders);
  } catch (error) {
    toast.dismiss(id);
    void toastApiError(error);
    throw error;
  }
  const verdict = judgeOutcomes(outcomes);
  if (verdict === 'success') {
    if (allCancels) toast.success(t('order_cancelled'), { id, subtitle: t('order_cancelled_subtitle') });
    else {
      const ids = outcomes.flatMap((o, i) => (o.ok && diffs[i].type !== 'cancel' ? [`#${o.orderId}`] : []));
      toast.success(title, { id, subtitle: ids.join(', '), duration: ORDER_TOAST_DURATION_MS });
    }
  } else {
    // A batch with failed operations is never shown as a success: say which ones failed.
    const failed = outcomes.flatMap((o, i) => (o.ok ? [] : [`${describeOp(diffs[i])}: ${o.error.message}`]));
    toast.error(title, { id, subtitle: failed.join('; '), duration: ORDER_TOAST_DURATION_MS });
  }
  if (verdict === 'failed') throw (outcomes.find((o) => !o.ok) as { error: Error }).error;
  return outcomes;
}

export function useApplySlTpChanges() {
  return useMutation(
    {
      mutationFn: ({ diffs, position }: { diffs: SlTpOperation[]; position: { sign: number; position: number; market_id: number } }) => runSlTpChanges(diffs, position),
    },
    queryClient,
  );
}

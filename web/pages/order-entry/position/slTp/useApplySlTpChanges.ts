// The mutation the position forms and the chart use to send take-profit/stop-loss changes.
import { useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../../app/analytics';
import { toast } from '../../../../app/ui/toast';
import { toastApiError } from '../../../../app/ui/toastApiError';
import { queryClient } from '../../../../core/queryClient';
import { selectActiveOrdersByMarketId } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { sendGroupedOrders } from '../../../../tx/builders/sendOrders';
import { ORDER_TOAST_DURATION_MS } from '../../placement/OrderToast';
import { sendOrderBatch } from '../../../../tx/send/orderBatch';
import { applySlTpChanges, judgeOutcomes, type OperationOutcome, type SlTpSenders } from './applySlTpChanges';
import type { SlTpOperation } from './planSlTpOperations';
import type { PerpsMarket } from '../../../../trading/referenceData/types';

const t = (key: string, values?: Record<string, unknown>) => i18next.t(key, values);
const defaultSenders: SlTpSenders = { sendGroupedOrders, sendOrderBatch };

function trackModifies(accountIndex: number, diffs: readonly SlTpOperation[]) {
  const s = useAppStore.getState();
  for (const d of diffs) {
    if (d.type !== 'modify') continue;
    const order = selectActiveOrdersByMarketId(s, { accountIndex, marketId: d.params.marketId }).find(
      (o) => String(o.order_id) === d.params.orderId,
    );
    if (order)
      analytics.track(ANALYTICS_EVENTS.ORDER_MODIFIED, {
        marketId: d.params.marketId,
        side: order.is_ask ? 'short' : 'long',
        type: order.type,
        source: 'position',
      });
  }
}

const KIND_KEYS: Record<number, string> = { 2: 'sl_market', 3: 'sl_limit', 4: 'tp_market', 5: 'tp_limit' };

/** One line per order the operations leave: its kind and trigger, then its id or why it failed. */
function orderRows(diffs: readonly SlTpOperation[], outcomes: readonly OperationOutcome[] | null, priceDecimals: number): string[] {
  return diffs.flatMap((d, i) => {
    if (d.type === 'cancel') {
      const outcome = outcomes?.[i];
      return outcome && !outcome.ok ? [`${t('cancel')}: ${outcome.error.message}`] : [];
    }
    const kind = d.type === 'create' ? t(KIND_KEYS[d.params.orderType] ?? 'order') : t('modify_order');
    const trigger = (d.params.triggerPrice / 10 ** priceDecimals).toFixed(priceDecimals);
    const o = outcomes?.[i];
    const tail = !o ? '' : o.ok ? (o.orderId ? ` #${o.orderId}` : '') : ` ${t('failed', { defaultValue: 'failed' })}: ${o.error.message}`;
    return [`${kind} ${trigger}${tail}`];
  });
}

export async function runSlTpChanges(
  diffs: readonly SlTpOperation[],
  position: { sign: number; position: number; market_id: number },
  senders: SlTpSenders = defaultSenders,
): Promise<OperationOutcome[]> {
  const accountIndex = useAppStore.getState().accountIndex;
  trackModifies(accountIndex, diffs);
  const allCancels = diffs.every((d) => d.type === 'cancel');
  const s = useAppStore.getState();
  const market: PerpsMarket | undefined = s.perpsOrderBookMetas[String(position.market_id)];
  const pd = market?.price_decimals ?? 2;
  const first = diffs.find((d) => d.type === 'create' && d.params.baseAmount);
  const size = first && first.type === 'create' ? first.params.baseAmount / 10 ** (market?.size_decimals ?? 0) : position.position;
  const header = `${market?.symbol ?? ''} ${t(position.sign === -1 ? 'short' : 'long')} ${size}`;
  const title = allCancels ? t('cancelling_order') : t('modify_position', { defaultValue: 'Modify position' });
  const rows = (outcomes: readonly OperationOutcome[] | null) => [header, ...orderRows(diffs, outcomes, pd)].join(' · ');
  const id = toast.loading(title, {
    subtitle: allCancels ? t('cancelling_order_subtitle') : rows(null),
    duration: ORDER_TOAST_DURATION_MS,
  });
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
    else toast.success(title, { id, subtitle: rows(outcomes), duration: ORDER_TOAST_DURATION_MS });
  } else {
    // A batch with failed operations is never shown as a success: the rows say which ones failed.
    toast.error(title, { id, subtitle: rows(outcomes), duration: ORDER_TOAST_DURATION_MS });
  }
  const failure = outcomes.find((o) => !o.ok);
  if (verdict === 'failed' && failure && !failure.ok) throw failure.error;
  return outcomes;
}

export function useApplySlTpChanges() {
  return useMutation(
    {
      mutationFn: ({ diffs, position }: { diffs: SlTpOperation[]; position: { sign: number; position: number; market_id: number } }) =>
        runSlTpChanges(diffs, position),
    },
    queryClient,
  );
}

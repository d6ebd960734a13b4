// Sends one modify-order transaction with a toast that follows it.
import { useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../../app/analytics';
import { toast } from '../../../../app/ui/toast';
import { toastApiError } from '../../../../app/ui/toastApiError';
import { queryClient } from '../../../../core/queryClient';
import { selectActiveOrder } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { sendModifyOrder } from '../../../../tx/builders/sendOrders';

export interface ModifyOrderRequest {
  marketId: number;
  orderId: string | number;
  baseAmount: number;
  price: number;
  triggerPrice: number;
  source?: string;
}

const t = (key: string) => i18next.t(key);

async function modifyOrder(req: ModifyOrderRequest, send: typeof sendModifyOrder = sendModifyOrder) {
  const s = useAppStore.getState();
  const accountIndex = s.accountIndex;
  const order = selectActiveOrder(s, { accountIndex, marketId: req.marketId, orderId: req.orderId });
  if (order) {
    analytics.track(ANALYTICS_EVENTS.ORDER_MODIFIED, {
      marketId: req.marketId,
      side: order.is_ask ? 'short' : 'long',
      type: order.type,
      ...(req.source ? { source: req.source } : {}),
    });
  }
  const { source: _source, ...rest } = req;
  const id = toast.loading(t('modifying_order'), { subtitle: t('modifying_order_subtitle') });
  try {
    const record = await send({ accountIndex, ...rest });
    toast.success(t('order_modified'), { id, subtitle: t('order_modified_subtitle') });
    return record;
  } catch (error) {
    toast.dismiss(id);
    void toastApiError(error);
    throw error;
  }
}

export function useModifyOrder() {
  return useMutation({ mutationKey: ['modifyOrder'], mutationFn: (req: ModifyOrderRequest) => modifyOrder(req) }, queryClient);
}

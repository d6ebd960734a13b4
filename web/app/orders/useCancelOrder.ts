// Cancelling an order from the tables or the chart's lines: one cancel at a time in the whole page, each with its loading toast.
import { useIsMutating, useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store/appStore';
import { sendCancelAllOrders, sendCancelOrder } from '../../tx/builders/sendOrders';
import { TimeInForce } from '../../trading/orderModel/enums';
import { toast } from '../ui/toast';
import { toastApiError } from '../ui/toastApiError';
import { analytics, EVENTS } from '../analytics';
import { playEffectSound } from '../sounds/useSounds';

const CANCEL_KEY = ['cancelOrder'];

export const useIsCancellingOrder = () => useIsMutating({ mutationKey: CANCEL_KEY }) > 0;

// Every row of the orders tables holds one; the texts are looked up when a cancel runs, so a
// row does not pay for a translation hook of its own.
export function useCancelOrder() {
  return useMutation({
    mutationKey: CANCEL_KEY,
    mutationFn: async (order: { market_index?: number; order_id?: string; is_ask?: boolean; type?: string }) => {
      analytics.track(EVENTS.ORDER_CANCELLED, {
        marketId: Number(order.market_index),
        side: order.is_ask ? 'short' : 'long',
        type: order.type,
      });
      const id = toast.loading(i18next.t('cancelling_order'), { subtitle: i18next.t('cancelling_order_subtitle') });
      try {
        await sendCancelOrder({
          accountIndex: useAppStore.getState().accountIndex,
          marketId: Number(order.market_index),
          orderId: order.order_id as string,
        });
        toast.success(i18next.t('order_cancelled'), { id, subtitle: i18next.t('order_cancelled_subtitle') });
        playEffectSound('cancelOrder');
      } catch (error) {
        toast.dismiss(id);
        await toastApiError(error);
      }
    },
  });
}

export function useCancelAllOrders() {
  const { t } = useTranslation();
  return useMutation({
    mutationFn: async () => {
      try {
        await sendCancelAllOrders({
          accountIndex: useAppStore.getState().accountIndex,
          timeInForce: TimeInForce.OrderImmediateOrCancel,
          time: 0,
        });
        toast.success(t('orders_cancelled'), { subtitle: t('order_cancelled_subtitle') });
      } catch (error) {
        await toastApiError(error);
      }
    },
  });
}

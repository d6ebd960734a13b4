// What a dropped order line does on either chart: the modify form's checks, then its mutation.
import { useCallback } from 'react';
import i18next from 'i18next';
import { toast } from '../../../../app/ui/toast';
import { useAppStore } from '../../../../core/store/appStore';
import { isFarFromMark, selectModifyContext } from '../../../order-entry';
import { useModifyOrder } from '../../../order-entry';
import { planOrderDrag, type DragOrder } from './orderDrag';

export interface DragCallbacks {
  /** The order stays where it was: put the line back. */
  onBack: () => void;
  /** The modify is on its way. */
  onSending?: () => void;
  onSettled?: () => void;
}

export function useOrderDragAction(source: 'tradingview' | 'kline') {
  const modify = useModifyOrder();
  const { mutate } = modify;
  const drop = useCallback(
    (order: DragOrder, newPrice: number, cb: DragCallbacks) => {
      const s = useAppStore.getState();
      const market = s.perpsOrderBookMetas[String(order.market_index)] ?? s.spotOrderBookMetas[String(order.market_index)];
      if (!market) return cb.onBack();
      const outcome = planOrderDrag(order, newPrice, {
        market,
        context: selectModifyContext(s, order),
        maxSlTpSlippage: s.preferences.maxSLTPSlippage,
        farFromMark: (price) => isFarFromMark(s, !!order.is_ask, price, order.market_index),
      });
      if (outcome.kind === 'back') {
        if (outcome.error) toast.error(i18next.t(outcome.error));
        return cb.onBack();
      }
      if (outcome.warning) toast.warning(i18next.t(outcome.warning));
      cb.onSending?.();
      mutate({ ...outcome.request, source }, { onError: cb.onBack, onSettled: cb.onSettled });
    },
    [mutate, source],
  );
  return { drop, isModifying: modify.isPending };
}

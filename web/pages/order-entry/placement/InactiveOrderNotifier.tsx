import { useEffect, useRef } from 'react';
import { selectActiveOrders, selectInactiveOrders } from '../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../core/store';
import { playOrderFillSound } from '../../../app/sounds/useSounds';
import { OrderToast } from './OrderToast';
import { toast } from '../../../app/ui/toast';
import { findBackgroundFills, type BackgroundFill, type OrdersByMarket } from '../../../app/notifiers/backgroundFills';
import { backgroundFillToastProps } from '../../../app/notifiers/backgroundFillToast';

/** Shows the toast of one background fill under the order's id. */
export type BackgroundFillToast = (fill: BackgroundFill) => void;

const defaultFillToast: BackgroundFillToast = (fill) => {
  const props = backgroundFillToastProps(fill);
  toast.custom((toastId) => <OrderToast toastId={toastId} {...props} />, { id: props.orderId });
};
let showFillToast: BackgroundFillToast = defaultFillToast;
export const setBackgroundFillToast = (render: BackgroundFillToast | null): void => {
  showFillToast = render ?? defaultFillToast;
};

/** Announces orders filled or expired while the page is open; orders settled before it opened stay quiet. */
export function InactiveOrderNotifier() {
  const watermark = useRef(Date.now() / 1000);
  useEffect(() => {
    const check = (inactive: OrdersByMarket) => {
      const state = useAppStore.getState();
      const { fills, watermark: next } = findBackgroundFills(inactive, selectActiveOrders(state), watermark.current);
      watermark.current = next;
      for (const fill of fills) {
        if (state.preferences.backgroundFillNotification) showFillToast(fill);
        playOrderFillSound();
      }
    };
    return useAppStore.subscribe((s) => selectInactiveOrders(s), check);
  }, []);
  return null;
}

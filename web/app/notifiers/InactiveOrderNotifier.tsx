import { useEffect, useRef } from 'react';
import i18next from 'i18next';
import { selectActiveOrders, selectInactiveOrders } from '../../core/selectors/accountSelectors';
import { useAppStore } from '../../core/store';
import { playOrderFillSound } from '../sounds/useSounds';
import { ToastCard } from '../ui/ToastCard';
import { toast } from '../ui/toast';
import { findBackgroundFills, type BackgroundFill, type OrdersByMarket } from './backgroundFills';

/** Shows the toast of one background fill under the order's id; the order form replaces it with its own card. */
export type BackgroundFillToast = (fill: BackgroundFill) => void;

const defaultFillToast: BackgroundFillToast = ({ order }) => {
  const id = String(order.order_id ?? order.order_index);
  const filled = order.status === 'filled';
  toast.custom((toastId) => (
    <ToastCard toastId={toastId} level={filled ? 'success' : 'warning'} title={i18next.t(filled ? 'filled' : 'expired')} subtitle={`#${id}`} />
  ), { id });
};
let showFillToast: BackgroundFillToast = defaultFillToast;
export const setBackgroundFillToast = (render: BackgroundFillToast | null): void => { showFillToast = render ?? defaultFillToast; };

/** Announces orders filled or expired while the page is open; orders settled before it opened stay quiet. */
export function InactiveOrderNotifier() {
  const watermark = useRef(Date.now() / 1000);
  useEffect(() => {
    const check = (inactive: OrdersByMarket) => {
      const state = useAppStore.getState();
      const { fills, watermark: next } = findBackgroundFills(inactive, selectActiveOrders(state) as OrdersByMarket, watermark.current);
      watermark.current = next;
      for (const fill of fills) {
        if (state.preferences.backgroundFillNotification) showFillToast(fill);
        playOrderFillSound();
      }
    };
    return useAppStore.subscribe((s) => selectInactiveOrders(s) as OrdersByMarket, check);
  }, []);
  return null;
}

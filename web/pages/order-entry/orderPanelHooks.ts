// Hooks the trade screen shares with the order panel and the mobile layout.
import { useEffect, useState } from 'react';
import { resetOrderForm, resetOrderFormOptions, useAppStore } from '../../core/store';
import { selectCrossMaintenanceMarginUsage } from '../../core/selectors/accountFigures';
import { repeatOrder } from '../../core/store/repeatOrder';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../../core/selectors/marketSelectors';

/** Resets the form on market or form changes. */
export function useOrderFormResets(): void {
  const marketId = useAppStore((s) => s.currentMarketId);
  const formType = useAppStore((s) => s.displayedForm.type);
  useEffect(() => resetOrderForm(), [marketId]);
  useEffect(() => resetOrderFormOptions(), [formType]);
}

/** Fills the form from a pending repeat order once its market is the current one. */
export function usePrefillRepeatOrder({ onOrderPrefilled }: { onOrderPrefilled?: () => void } = {}): void {
  const pending = useAppStore((s) => s.pendingRepeatOrder);
  const marketId = useAppStore((s) => s.currentMarketId);
  useEffect(() => {
    if (!pending) return;
    let cancelled = false;
    queueMicrotask(() => {
      if (cancelled) return;
      const state = useAppStore.getState();
      const order = state.pendingRepeatOrder;
      if (!order || order.market_index !== state.currentMarketId) return;
      const market = selectCurrentMarket(state);
      if (!market) return;
      useAppStore.setState({ pendingRepeatOrder: null });
      const baseAmount = order.initial_base_amount ?? order.remaining_base_amount ?? 0;
      repeatOrder({ order, market, baseAmount });
      onOrderPrefilled?.();
    });
    return () => {
      cancelled = true;
    };
  }, [pending, marketId, onOrderPrefilled]);
}

const SPOT_FORBIDDEN_KINDS = new Set(['stop-loss', 'stop-loss-limit', 'take-profit', 'take-profit-limit']);

/** True for the one pass in which a spot market's order kind is being set back to market. */
export function useSpotOrderKindGuard(): boolean {
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  const orderType = useAppStore((s) => s.preferences.orderType);
  const blocked = isSpot && SPOT_FORBIDDEN_KINDS.has(String(orderType));
  useEffect(() => {
    if (blocked) useAppStore.getState().setPreference('orderType', 'market');
  }, [blocked]);
  return blocked;
}

const MARGIN_CALL_ON_ABOVE = 85;
const MARGIN_CALL_OFF_BELOW = 80;

/** Hysteresis between the two thresholds; a dismissal holds for the caller's lifetime. */
export function nextMarginCallFlag(previous: boolean, usage: number | null): boolean {
  if (usage === null || !Number.isFinite(usage)) return previous;
  if (usage > MARGIN_CALL_ON_ABOVE) return true;
  if (usage < MARGIN_CALL_OFF_BELOW) return false;
  return previous;
}

export function useMarginCallState() {
  const usage = useAppStore((s) => {
    const u = selectCrossMaintenanceMarginUsage(s) as unknown;
    return typeof u === 'number' ? u : null;
  });
  const [showMarginCall, setShow] = useState(false);
  const [dismissedMarginCall, setDismissedMarginCall] = useState(false);
  useEffect(() => {
    if (dismissedMarginCall) return;
    setShow((prev) => nextMarginCallFlag(prev, usage));
  }, [usage, dismissedMarginCall]);
  return { showMarginCall, dismissedMarginCall, setDismissedMarginCall };
}

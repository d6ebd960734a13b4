// The strategy form's state: whether the randomized mode is on, its validation, and the launch.
import { useCallback, useMemo, useState } from 'react';
import { analytics, EVENTS } from '../../app/analytics';
import { useResponsive } from '../../app/ui/responsive';
import { useSingleFlight } from '../../app/ui/useSingleFlight';
import { selectBaseAmount } from '../../core/orderForm';
import { selectIsCurrentMarketSpot } from '../../core/selectors/marketSelectors';
import { selectIsShort, selectReduceOnly } from '../../core/selectors/orderFormSelectors';
import { selectOrderKind } from '../../core/selectors/params';
import { useAppStore, type AppState } from '../../core/store/appStore';
import { useStrategiesStore } from '../host/strategiesStore';
import { isStrategiesEnabled } from '../switch';
import { RANDOMIZED_TWAP, validateStrategyForm, type StrategyFormInput } from './validation';

export const isPremium = (s: AppState) => s.userTier === 'premium';

/** Whether the randomize switch is offered: a time-weighted order on a perpetual market, desktop, switch on. */
export function useRandomizeOffered(): boolean {
  const [enabled] = useState(isStrategiesEnabled);
  const { isMobile } = useResponsive();
  const twap = useAppStore((s) => selectOrderKind(s) === 'twap');
  // Spot statistics carry no mark price, so a spot strategy could never price a slice.
  const spot = useAppStore(selectIsCurrentMarketSpot);
  return enabled && twap && !isMobile && !spot;
}

/** The randomized mode is in force: offered and switched on. */
export function useRandomizedTwap(): boolean {
  const offered = useRandomizeOffered();
  const on = useStrategiesStore((s) => s.randomizeTwap);
  return offered && on;
}

function readFormInput(s: AppState, frequencySec: number): StrategyFormInput {
  const seconds = (Number(s.runtimeHours) || 0) * 3600 + (Number(s.runtimeMinutes) || 0) * 60;
  return {
    accountIndex: s.accountIndex,
    marketId: s.currentMarketId >= 0 ? s.currentMarketId : null,
    size: Number(selectBaseAmount(s)) || 0,
    durationMs: seconds * 1000,
    frequencySec,
    isShort: selectIsShort(s),
    reduceOnly: selectReduceOnly(s),
    maxSlippagePct: s.preferences.maxSlippage ?? null,
  };
}

export function useStrategyValidation() {
  const frequency = useStrategiesStore((s) => s.randomizeFrequencySec);
  const text = useAppStore((s) => JSON.stringify(validateStrategyForm(readFormInput(s, frequency))));
  return useMemo(() => JSON.parse(text) as ReturnType<typeof validateStrategyForm>, [text]);
}

export function useLaunchStrategy() {
  const [isLoading, setLoading] = useState(false);
  const once = useSingleFlight();
  const run = useCallback(async () => {
    const strategies = useStrategiesStore.getState();
    strategies.setLaunchError(null);
    setLoading(true);
    try {
      const v = validateStrategyForm(readFormInput(useAppStore.getState(), strategies.randomizeFrequencySec));
      if (!v.ok) throw new Error(v.error);
      const { getStrategyEngine } = await import('../engineInstance');
      await getStrategyEngine().start(RANDOMIZED_TWAP, v.config);
    } catch (e) {
      const message = e instanceof Error ? e.message : String(e);
      useStrategiesStore.getState().setLaunchError(message);
      analytics.track(EVENTS.STRATEGY_LAUNCH_FAILED, { kind: RANDOMIZED_TWAP, error: message });
    } finally {
      setLoading(false);
    }
  }, []);
  // Two clicks in one tick would launch two strategies of the same order.
  const launch = useCallback(() => once((done) => void run().finally(done)), [once, run]);
  return { launch, isLoading };
}

// What the place button shows: the first failed check, in this order, or the place action.
import {
  selectBaseAmount,
  selectInvalidStopLossPriceText,
  selectInvalidTakeProfitPriceText,
  selectIsBaseAmountValid,
  selectIsQuoteAmountExceedsMax,
  selectIsQuoteAmountValid,
  selectIsReduceOnlyValid,
  selectIsScaleValid,
  selectIsSLTriggerPriceInvalid,
  selectIsTPTriggerPriceInvalid,
  selectNotEnoughMargin,
} from '../../../core/orderForm';
import { selectIsCurrentMarketIsolatedOnly, selectIsMarginModeChangeRequired } from '../../../core/selectors/accountTables';
import { selectOrderKind } from '../../../core/selectors/params';
import type { AppState } from '../../../core/store/appStore';
import { isLimitKind, isStopKind } from '../../../trading/orderModel/formMapping';
import { selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { marketBookBlock } from './bookGuard';

export interface PlaceButtonEnv {
  /** The current account record and the perpetuals equity are both known. */
  accountReady: boolean;
  isPublicPool: boolean;
  poolFrozen: boolean;
  /** The randomized TWAP strategy form is in use. */
  randomizedTwap?: boolean;
  /** That form's own check, when it fails. */
  strategyError?: string | null;
}

export type PlaceButtonState =
  | { kind: 'loading' }
  | { kind: 'enableTrading' }
  | { kind: 'blocked'; key: string; params?: Record<string, string>; showDeposit?: boolean }
  | { kind: 'place'; disabled: boolean };

const num = (v: unknown) => Number(v) || 0;
const empty = (t: string) => t.trim() === '' || num(t) === 0;
const MINUTE = 60_000;
const HOUR = 3_600_000;
const MIN_GOOD_TILL_MINUTES = 10;

function blocked(key: string, params?: Record<string, string>): PlaceButtonState {
  return { kind: 'blocked', key, params };
}

export function placeButtonState(s: AppState, env: PlaceButtonEnv): PlaceButtonState {
  const kind = selectOrderKind(s);
  const limit = isLimitKind(kind);
  const stop = isStopKind(kind);
  const scale = kind === 'scale';
  const twap = kind === 'twap';
  const size = num(selectBaseAmount(s));

  if (!env.accountReady) return { kind: 'loading' };
  if (env.isPublicPool && env.poolFrozen) return blocked('pool_accounts_frozen');
  if (env.isPublicPool && selectIsCurrentMarketIsolatedOnly(s)) return blocked('pool_accounts_isolated');
  if (selectIsMarginModeChangeRequired(s, { marketId: s.currentMarketId })) return { kind: 'enableTrading' };
  if (size === 0) return blocked('enter_amount');
  if (!selectIsReduceOnlyValid(s)) return blocked('reduce_only_too_large');
  if (limit && empty(s.limitPrice)) return blocked('enter_limit_price');
  if (scale && num(s.scale.startPrice) === 0) return blocked('enter_start_price');
  if (scale && num(s.scale.endPrice) === 0) return blocked('enter_end_price');
  if (scale && num(s.scale.orderCount) < 2) return blocked('enter_order_count');
  if (scale && num(s.scale.skew) === 0) return blocked('enter_skew');
  if (stop && empty(s.triggerPrice)) return blocked('enter_stop_price');
  if (twap) {
    if (empty(s.runtimeHours) && empty(s.runtimeMinutes)) return blocked('enter_running_time');
    const runtime = num(s.runtimeHours) * HOUR + num(s.runtimeMinutes) * MINUTE;
    const shortest = env.randomizedTwap ? MINUTE : 5 * MINUTE;
    if (runtime < shortest || runtime > 24 * HOUR) return blocked('invalid_running_time');
    if (env.randomizedTwap && env.strategyError) return blocked(env.strategyError);
  }
  // Before the margin check: with no levels its liquidity figure is 0 and it passes.
  const noBook = marketBookBlock(s);
  if (noBook) return blocked(noBook);
  if (selectNotEnoughMargin(s)) {
    return { kind: 'blocked', key: selectIsCurrentMarketSpot(s) ? 'insufficient_balance' : 'not_enough_margin', showDeposit: true };
  }
  if ((limit || scale) && s.timeInForce === 'gtd') {
    const value = s.timeInForceValue.trim();
    if (value === '' || (s.timeInForceUnit === 'm' && num(value) < MIN_GOOD_TILL_MINUTES)) {
      return blocked('min_duration_in_minutes', { minutes: String(MIN_GOOD_TILL_MINUTES) });
    }
  }
  if (selectIsSLTriggerPriceInvalid(s) || selectIsTPTriggerPriceInvalid(s)) return blocked('trigger_price_invalid');

  const sizeOutOfLimits =
    limit && s.timeInForce !== 'ioc' && (!selectIsBaseAmountValid(s) || !selectIsQuoteAmountValid(s) || selectIsQuoteAmountExceedsMax(s));
  const disabled =
    sizeOutOfLimits || !!selectInvalidStopLossPriceText(s) || !!selectInvalidTakeProfitPriceText(s) || !selectIsScaleValid(s);
  return { kind: 'place', disabled };
}

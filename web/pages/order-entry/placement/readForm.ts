// The order form as the place button sees it: one snapshot of the store per click.
// The index, not its files: it registers how the SL/TP inputs derive their limit prices.
import {
  selectBaseAmount,
  selectEstPrice,
  selectScaleLimitOrders,
  selectScaleLimitOrdersInBase,
  selectSlippage,
  selectStopLossInfo,
  selectTakeProfitInfo,
} from '../../../core/orderForm';
import { selectOrderKind } from '../../../core/selectors/params';
import type { AppState } from '../../../core/store/appStore';
import { selectMarketOrderPrice, selectTWAPOrderPrice } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { selectIsShort, selectReduceOnly, selectScaleAverageLimitPrice } from '../../../core/selectors/orderFormSelectors';
import { selectCurrentMarketMarkPrice } from '../../../core/selectors/statsSelectors';
import type { PlaceOrderRequest, PlacementMarket, ScalePlacement, SlTpInfo } from './types';

export const durationUnit = (u: string) => (u === 'm' || u === 'h' ? u : 'd');

function slTp(info: { triggerPrice?: unknown; amount?: unknown; percentage?: unknown; limitPrice?: unknown }): SlTpInfo {
  const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
  const limit = info.limitPrice === undefined || info.limitPrice === null || info.limitPrice === '' ? null : String(info.limitPrice);
  return { triggerPrice: text(info.triggerPrice), amount: text(info.amount), percentage: text(info.percentage), limitPrice: limit };
}

export function readMarket(s: AppState): PlacementMarket | undefined {
  return selectCurrentMarket(s);
}

export function readOrderRequest(s: AppState): PlaceOrderRequest | null {
  const market = readMarket(s);
  const kind = selectOrderKind(s);
  if (!market || kind === 'scale') return null;
  return {
    market,
    orderType: kind,
    isShort: selectIsShort(s),
    baseAmount: String(selectBaseAmount(s) ?? ''),
    reduceOnly: selectReduceOnly(s),
    takeProfitInfo: slTp(selectTakeProfitInfo(s)),
    stopLossInfo: slTp(selectStopLossInfo(s)),
    limitPrice: s.limitPrice,
    triggerPrice: s.triggerPrice,
    timeInForce: s.timeInForce,
    timeInForceValue: s.timeInForceValue,
    timeInForceUnit: durationUnit(s.timeInForceUnit),
    postOnly: s.preferences.postOnly,
    runtimeHours: s.runtimeHours,
    runtimeMinutes: s.runtimeMinutes,
    marketOrderPrice: selectMarketOrderPrice(s),
    twapOrderPrice: selectTWAPOrderPrice(s),
    estPrice: selectEstPrice(s),
    entryPoint: 'Order Panel',
    slippage: selectSlippage(s),
    markPrice: selectCurrentMarketMarkPrice(s) ?? 0,
  };
}

export function readScalePlacement(s: AppState): ScalePlacement | null {
  const market = readMarket(s);
  if (!market) return null;
  return {
    market,
    isShort: selectIsShort(s),
    reduceOnly: selectReduceOnly(s),
    postOnly: s.preferences.postOnly,
    totalSize: String(selectBaseAmount(s) ?? ''),
    triggerPrice: s.triggerPrice,
    timeInForce: s.timeInForce,
    timeInForceValue: s.timeInForceValue,
    timeInForceUnit: durationUnit(s.timeInForceUnit),
    runtimeHours: s.runtimeHours,
    runtimeMinutes: s.runtimeMinutes,
    rungs: selectScaleLimitOrders(s),
    rungsInBase: selectScaleLimitOrdersInBase(s),
    averagePrice: selectScaleAverageLimitPrice(s),
    slippage: selectSlippage(s),
    markPrice: selectCurrentMarketMarkPrice(s) ?? 0,
  };
}

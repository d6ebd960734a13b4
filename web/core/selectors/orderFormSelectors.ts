import { OrderDirection } from '../../trading/orderModel/accountEnums';
import { createAppSelector, selectorName } from './createAppSelector';
import { selectDirectionParam, selectOrderKind, type SelectorParams } from './params';
import type { AppState, ScaleInput } from '../store';
import { OrderKind } from '../../trading/orderModel/enums';
import { isLimitKind, isStopKind } from '../../trading/orderModel/formMapping';
import { scaleMaxOrderCount, scalePriceLadder, scaleSizeWeights, weightedAveragePrice } from '../../trading/scale/scaleOrders';
import { selectIsCurrentMarketReduceOnly, selectIsCurrentMarketSpot } from './marketSelectors';
import { selectIsOpenInterestLimitReached } from './statsSelectors';

const kind = (s: AppState, p?: SelectorParams) => selectOrderKind(s, p) as OrderKind;

export const selectIsTwap = (s: AppState, p?: SelectorParams) => kind(s, p) === OrderKind.Twap;
export const selectIsScale = (s: AppState, p?: SelectorParams) => kind(s, p) === OrderKind.Scale;
export const selectIsShort = (s: AppState, p?: SelectorParams) => selectDirectionParam(s, p) === OrderDirection.Short;
export const selectIsLimit = (s: AppState, p?: SelectorParams) => isLimitKind(kind(s, p));
export const selectIsStop = (s: AppState, p?: SelectorParams) => isStopKind(kind(s, p));

/** Never on spot; else asked for, closing, forced by the market, or by a reached open-interest cap off the book. */
export function selectReduceOnly(s: AppState, p?: SelectorParams): boolean {
  if (selectIsCurrentMarketSpot(s)) return false;
  if (s.reduceOnly || s.displayedForm.type === 'closePosition') return true;
  if (selectIsOpenInterestLimitReached(s) && !selectIsLimit(s, p)) return true;
  return selectIsCurrentMarketReduceOnly(s);
}

export const selectTriggerPrice = (s: AppState) => s.triggerPrice;
export const selectTimeInForce = (s: AppState) => s.timeInForce;
export const selectTimeInForceValue = (s: AppState) => s.timeInForceValue;
export const selectTimeInForceUnit = (s: AppState) => s.timeInForceUnit;
export const selectRuntimeHours = (s: AppState) => s.runtimeHours;
export const selectRuntimeMinutes = (s: AppState) => s.runtimeMinutes;
export const selectStopLossInput = (s: AppState) => s.stopLoss;
export const selectTakeProfitInput = (s: AppState) => s.takeProfit;
export const selectScaleInput = (s: AppState) => s.scale;
export const selectIsInputLocked = (s: AppState) => s.isInputLocked;
export const selectDisplayedForm = (s: AppState) => s.displayedForm;

export const selectScalePriceDistribution = createAppSelector(
  [selectScaleInput],
  selectorName('selectScalePriceDistribution', (scale: ScaleInput) =>
    scalePriceLadder(Number(scale.startPrice) || 0, Number(scale.endPrice) || 0, Number(scale.orderCount) || 0),
  ),
);

export const selectScaleSizeDistribution = createAppSelector(
  [selectScaleInput],
  selectorName('selectScaleSizeDistribution', (scale: ScaleInput) =>
    scaleSizeWeights(Number(scale.orderCount) || 0, Number(scale.skew)),
  ),
);

export const selectScaleAverageLimitPrice = createAppSelector(
  [selectScalePriceDistribution, selectScaleSizeDistribution],
  selectorName('selectScaleAverageLimitPrice', weightedAveragePrice),
);

export const selectScaleMaxOrderCount = (s: AppState) => scaleMaxOrderCount(s.userTier);

import { OrderDirection } from '../../trading/orderModel/accountEnums';
import { createAppSelector, selectorName } from './createAppSelector';
import { selectDirectionParam, selectOrderKind, type SelectorParams } from './params';
import type { AppState, ScaleInput } from '../store';
import { OrderKind } from '../../trading/orderModel/enums';
import { isLimitKind, isStopKind } from '../../trading/orderModel/formMapping';
import { scaleMaxOrderCount, scalePriceLadder, scaleSizeWeights, weightedAveragePrice } from '../../trading/scale/scaleOrders';
import { selectIsCurrentMarketReduceOnly, selectIsCurrentMarketSpot } from './marketSelectors';
import { selectIsOpenInterestLimitReached } from './statsSelectors';

const kind = (s: AppState, p?: SelectorParams) => selectOrderKind(s, p);

/** @public */
export const selectIsTwap = (s: AppState, p?: SelectorParams) => kind(s, p) === OrderKind.Twap;
/** @public */
export const selectIsScale = (s: AppState, p?: SelectorParams) => kind(s, p) === OrderKind.Scale;
export const selectIsShort = (s: AppState, p?: SelectorParams) => selectDirectionParam(s, p) === OrderDirection.Short;
export const selectIsLimit = (s: AppState, p?: SelectorParams) => isLimitKind(kind(s, p));
/** @public */
export const selectIsStop = (s: AppState, p?: SelectorParams) => isStopKind(kind(s, p));

/** Never on spot; else asked for, closing, forced by the market, or by a reached open-interest cap off the book. */
export function selectReduceOnly(s: AppState, p?: SelectorParams): boolean {
  if (selectIsCurrentMarketSpot(s)) return false;
  if (s.reduceOnly || s.displayedForm.type === 'closePosition') return true;
  if (selectIsOpenInterestLimitReached(s) && !selectIsLimit(s, p)) return true;
  return selectIsCurrentMarketReduceOnly(s);
}

/** @public */
export const selectTriggerPrice = (s: AppState) => s.triggerPrice;
/** @public */
export const selectTimeInForce = (s: AppState) => s.timeInForce;
/** @public */
export const selectTimeInForceValue = (s: AppState) => s.timeInForceValue;
/** @public */
export const selectTimeInForceUnit = (s: AppState) => s.timeInForceUnit;
/** @public */
export const selectRuntimeHours = (s: AppState) => s.runtimeHours;
/** @public */
export const selectRuntimeMinutes = (s: AppState) => s.runtimeMinutes;
/** @public */
export const selectStopLossInput = (s: AppState) => s.stopLoss;
/** @public */
export const selectTakeProfitInput = (s: AppState) => s.takeProfit;
const selectScaleInput = (s: AppState) => s.scale;
/** @public */
export const selectIsInputLocked = (s: AppState) => s.isInputLocked;
/** @public */
export const selectDisplayedForm = (s: AppState) => s.displayedForm;

export const selectScalePriceDistribution = createAppSelector(
  [selectScaleInput],
  selectorName('selectScalePriceDistribution', (scale: ScaleInput) =>
    scalePriceLadder(Number(scale.startPrice) || 0, Number(scale.endPrice) || 0, Number(scale.orderCount) || 0),
  ),
);

export const selectScaleSizeDistribution = createAppSelector(
  [selectScaleInput],
  selectorName('selectScaleSizeDistribution', (scale: ScaleInput) => scaleSizeWeights(Number(scale.orderCount) || 0, Number(scale.skew))),
);

export const selectScaleAverageLimitPrice = createAppSelector(
  [selectScalePriceDistribution, selectScaleSizeDistribution],
  selectorName('selectScaleAverageLimitPrice', weightedAveragePrice),
);

/** @public */
export const selectScaleMaxOrderCount = (s: AppState) => scaleMaxOrderCount(s.userTier);

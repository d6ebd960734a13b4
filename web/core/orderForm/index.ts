import { registerSlTpTriggerSelectors } from '../store/orderFormActions';
import { selectStopLossInfo, selectTakeProfitInfo } from './formWhatIf';

export {
  selectPositionAwareIsShort,
  selectCurrentMarketPosition,
  selectOrderBookBids,
  selectOrderBookAsks,
  selectFormBestPrice,
} from './formSide';
export { selectCurrentMarketInitialMarginFraction, selectAvailableMarginForLimitOrders, selectAvailableToTrade } from './formMargin';
export {
  selectDerivedSliderValue,
  selectPerpsSliderMax,
  selectSliderMax,
  selectMatchInfo,
  selectEstPrice,
  selectBaseAmount,
  selectQuoteAmount,
  selectNotEnoughLiquidity,
  selectScaleLimitOrders,
  selectScaleLimitOrdersInBase,
  selectScaleMaxOrderCount,
  selectSlippage,
  selectEstPositionClosePnl,
} from './formSize';
export { selectPositionDelta, selectUpdatedPosition, selectUpdatedLiqPrice, selectStopLossInfo, selectTakeProfitInfo } from './formWhatIf';
export {
  selectIsQuoteAmountExceedsMax,
  selectNotEnoughMargin,
  selectIsScaleValid,
  selectShouldShowScalePriceWarning,
  selectShowOppositeSidePositionWarning,
  selectIsReduceOnlyValid,
  selectIsSLTriggerPriceInvalid,
  selectIsTPTriggerPriceInvalid,
  selectIsSLTriggerPriceBeyondLiquidation,
  selectInvalidStopLossPriceText,
  selectInvalidTakeProfitPriceText,
  selectIsBaseAmountValid,
  selectIsQuoteAmountValid,
  selectTooMuchSlippage,
  selectVeryHighSlippage,
  selectVeryHighSpread,
  selectShouldShowLimitPriceWarning,
  selectShowPriceProtectionWarning,
} from './formChecks';

// The store's SL/TP actions derive the closing limit price from these trigger prices.
registerSlTpTriggerSelectors({
  stopLoss: (s) => Number(selectStopLossInfo(s).triggerPrice) || null,
  takeProfit: (s) => Number(selectTakeProfitInfo(s).triggerPrice) || null,
});

import { registerSlTpTriggerSelectors } from '../store/orderFormActions';
import { selectStopLossInfo, selectTakeProfitInfo } from './formWhatIf';

export {
  selectPositionAwareIsShort, selectCurrentMarketPosition, selectCurrentMarketActiveOrders, selectOrderBookBids,
  selectOrderBookAsks, formSide, selectFormBookSide, selectFormBestPrice, selectFormAvailableLiquidity,
} from './formSide';
export {
  selectCurrentMarketInitialMarginFraction, selectSpotAvailableToTradeMarket, selectSpotAvailableToTradeLimit,
  selectPriceForOrderMarginConversion, selectAvailableMarginForLimitOrdersInBaseAmount,
  selectCanPlaceLimitOrderFullAmount, selectPositionMarginOffset, selectPositionOrderMarginOffset,
  selectAvailableMarginForLimitOrders, selectAvailableMarginForMarketOrders, selectAvailableToTrade,
} from './formMargin';
export {
  selectDerivedSliderValue, selectPerpsSliderMax, selectSpotSliderMax, selectSliderMax, selectMatchInfo, selectEstPrice,
  selectBaseAmount, selectQuoteAmount, selectNotEnoughLiquidity, selectScaleLimitOrders, selectScaleLimitOrdersInBase,
  selectScaleMaxOrderCount, selectSlippage, selectEstPositionClosePnl,
} from './formSize';
export {
  selectPositionDelta, selectUpdatedPositions, selectUpdatedCrossPositions, selectUpdatedPosition,
  selectUpdatedPositionsMarkPrices, selectUpdatedTotalUnrealizedPnl, selectUpdatedCrossUnrealizedPnl, selectRealizedPnl,
  selectUpdatedCrossCollateral, selectUpdatedCrossTotalAccountValue, selectUpdatedCrossMaintenanceMarginReq,
  selectUpdatedLiqPrices, selectUpdatedLiqPrice, selectStopLossInfo, selectTakeProfitInfo,
} from './formWhatIf';
export {
  selectIsQuoteAmountExceedsMax, selectNotEnoughMargin, selectIsScaleValid, selectShouldShowScalePriceWarning,
  selectShowOppositeSidePositionWarning, selectIsReduceOnlyValid, selectIsSLTriggerPriceInvalid,
  selectIsTPTriggerPriceInvalid, selectIsSLTriggerPriceBeyondLiquidation, selectInvalidStopLossPriceText,
  selectInvalidTakeProfitPriceText, selectIsBaseAmountValid, selectIsQuoteAmountValid, selectTooMuchSlippage,
  selectVeryHighSlippage, selectVeryHighSpread, selectShouldShowLimitPriceWarning,
  selectShowLimitPriceProtectionWarning, selectShowScalePriceProtectionWarning, selectShowPriceProtectionWarning,
  type SlTextResult,
} from './formChecks';

// The store's SL/TP actions derive the closing limit price from these trigger prices.
registerSlTpTriggerSelectors({
  stopLoss: (s) => Number(selectStopLossInfo(s).triggerPrice) || null,
  takeProfit: (s) => Number(selectTakeProfitInfo(s).triggerPrice) || null,
});

export {
  listOf, priceOf, CROSS, ISOLATED, type Position, type AssetBalance, type AssetRisk, type PerpMarketRisk,
  type RestingOrder, type ById, type Collection,
} from './types';
export {
  marginRequirement, unrealizedPnl, computeReturnOnMargin, safeRatio, computeRemovableMargin, addRounded, divideByLtv,
  MARGIN_SCALE, marginFractionToRatio, marginFractionToLeverage, marginFractionToMaxLeverage, toPercent,
} from './basics';
export {
  computeBorrowCollateral, computeLiquidationCollateral, computeCollateralValue, computeTotalUnrealizedPnl, usdcBalance,
  computePerpsEquity, computeInitialRequirement, computeMaintenanceRequirement, computeMarginUsage, computeLeverage,
} from './accountFigures';
export {
  computeRestingOrderMargins, computeOrderInitialMargin, computeAvailableToTrade, computeNetOrderMargin,
  computeOrderMarginForSide, computeAvailableMarginForLimit, computeAvailableMarginForMarket, clampToUsdcMargin,
  computeWithdrawableUsdc, computeTransferableAmount, computeAssetAvailableBalances, computeMaxOrderSizeByAsset,
  computeSpotAvailableForLimit, type RestingOrderMargins, type AvailableToTradeInput, type SpotSpendInput,
} from './availableMargin';
export { computeLiquidationPrice, computeLiquidationPrices } from './liquidation';
export {
  computePositionDelta, combinePositions, mergePosition, computeClosingPnl, computeEquityAfterOrder, estimateClosePnl,
} from './whatIf';
export {
  maxSizeWithinMargin, closableSize, computeOrderMaxSize, computeMaxAmountForKind, type MarginWalkInput,
  type OrderMaxSizeInput, type SpotMaxInput,
} from './maxSize';

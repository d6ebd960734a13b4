export { CROSS, ISOLATED, type Position, type AssetBalance, type AssetRisk, type PerpMarketRisk, type RestingOrder } from './types';
export { unrealizedPnl, computeRemovableMargin, addRounded } from './basics';
export {
  computeBorrowCollateral,
  computeLiquidationCollateral,
  computeCollateralValue,
  computeTotalUnrealizedPnl,
  computePerpsEquity,
  computeInitialRequirement,
  computeMaintenanceRequirement,
  computeMarginUsage,
  computeLeverage,
} from './accountFigures';
export {
  computeAvailableToTrade,
  computeNetOrderMargin,
  computeOrderMarginForSide,
  computeAvailableMarginForLimit,
  computeAvailableMarginForMarket,
  clampToUsdcMargin,
  computeWithdrawableUsdc,
  computeTransferableAmount,
  computeAssetAvailableBalances,
  computeMaxOrderSizeByAsset,
  computeSpotAvailableForLimit,
} from './availableMargin';
export { computeLiquidationPrice, computeLiquidationPrices } from './liquidation';
export {
  computePositionDelta,
  combinePositions,
  mergePosition,
  computeClosingPnl,
  computeEquityAfterOrder,
  estimateClosePnl,
} from './whatIf';
export { maxSizeWithinMargin, computeOrderMaxSize, computeMaxAmountForKind } from './maxSize';

export { selectAccountTradingMode } from './fieldSelectors';
export {
  selectRawPositions,
  selectPositions,
  selectCrossPositions,
  selectPositionCount,
  selectAssetBalances,
  selectAssetBalance,
  selectMarginMode,
  selectPositionsLoading,
  selectAssetBalancesLoading,
  selectPositionTiedSLOrder,
} from './accountSelectors';
export {
  selectPositionsMarkPrices,
  selectTotalUnrealizedPnl,
  selectCrossMaintenanceMarginReq,
  selectCrossTotalAccountValue,
  selectTransferableAmount,
  selectClassicAvailablePerpsUSDCToTransfer,
  selectAvailableBalancesToTransfer,
  selectLiqPrices,
  selectRiskManagementInfo,
} from './accountFigures';
export { selectCanModifyAccountTradingMode, selectAssetBalancesList, selectSupportedTokens } from './accountTables';
export { tokenImageUrl } from './tokenImages';
export { selectTokensBySymbol, selectTokenImageUrls, selectTokenLogos } from './tokenSelectors';
export {
  selectL1Info,
  selectHeight,
  selectPerpsOrderBookMetas,
  selectOrderBookMetas,
  selectActiveOrderBookMetas,
  selectAllowedMarketIds,
  selectAssetMetas,
  selectSpotOrderBookMetasByBaseAssetId,
  selectCurrentMarket,
  isSpotMarket,
  selectCurrentMarketTrimmedPriceDecimals,
} from './marketSelectors';
export {
  selectCurrentMarketMarkPrice,
  selectAssetStats,
  selectOpenInterestLimit,
  selectIsOpenInterestLimitReached,
  selectMarketHighlightStats,
} from './statsSelectors';
export { selectReduceOnly } from './orderFormSelectors';
export { selectOrderBookOrders, selectMidPrice, selectDisplayOrderBook } from './bookSelectors';
export { selectCurrentMarketFees } from './feeSelectors';

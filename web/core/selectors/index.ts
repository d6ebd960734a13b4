export {
  deepEqual, selectorName, exposeSelectorStats, createAppSelector, createAppSelectorDeep, getSelectorStats,
  clearSelectorStats,
} from './createAppSelector';
export {
  selectOrderKind, selectAssetIdParam, type SelectorParams, selectMarketIdParam, selectOrderIdParam,
  selectAccountIndexParam, selectDirectionParam, selectSideParam, selectCountParam, selectPercentageRangeParam,
  selectPinnedInput, selectSizeInputValue, selectLimitPrice,
} from './params';
export {
  selectAccountIndex, selectAccountTradingMode, selectUserTier, selectUserTierName, selectUserTierLastUpdate,
  selectProof, selectAccountExistence, selectL1Initialized, selectL1Address, selectPendingRepeatOrder,
  selectTableFilters, selectShowMarketSelector, selectShowOnboarding, selectShowWalletOptions, selectShowFeeTiersModal,
  selectShowReferralModal, selectShowFeedback, selectShowAdjustSlippage, selectShowAdjustSlTpSlippage,
  selectShowMarginModeModal, selectShowAccountTradingModeModal, selectShowReversePositionModal, selectShowLeverageModal,
  selectShowCloseAllPositionsModal, selectShowReferralInfo, selectShowReferralPoints, selectShowAccountTierSwitch,
  selectShowConfirmOrder, selectShowSpotPerpsTransferModal, selectShowCreateSubAccount, selectShowTransferModal,
  selectShowWafCaptcha, selectOrderTypesEducationType, selectCloseAllPositionsFilter, selectSpotPerpsTransferModalFrom,
  selectTransferModalToAccountIndex, selectOrderBookGroupByPreference, selectMarketTradesFilterByPreference,
  selectMaxSlippage, selectMaxSlTpSlippage, selectIsAmountInBase, selectDateFormatting, selectHideSmallBalances,
  selectFavoriteMarkets, selectFavoriteMarketsMap,
} from './fieldSelectors';
export {
  selectAccount, selectRawPositions, selectPositions, selectCrossPositions, selectIsolatedPositions,
  selectTotalAllocatedMargin, selectPosition, selectRawPosition, selectPositionCount, selectRawAssetBalances,
  selectAssetBalances, selectAssetBalance, selectSpotAvgEntryPrices, selectActiveOrders, selectInactiveOrders,
  selectTrades, selectActiveOrdersByMarketId, selectInactiveOrdersByMarketId, selectActiveOrder, selectOrderById,
  selectShares, selectShareCount, selectMarginMode, selectDailyVolume, selectWeeklyVolume, selectMonthlyVolume,
  selectTotalVolume, selectPublicPoolInfo, selectPositionsLoading, selectAssetBalancesLoading,
  selectActiveOrdersLoading, selectInactiveOrdersLoading, selectTradesLoading, selectActiveOrderCount,
  selectActiveTwapsCount, selectCanModifyMarginMode, selectPositionTiedTPandSLOrders, selectPositionTiedSLOrder,
  selectPositionTiedTPOrder, type RestingOrder,
} from './accountSelectors';
export {
  selectEffectiveQrn, selectLeasedQrn, selectTotalEffectiveQrn, selectPositionsMarkPrices, selectPositionsMidPrices,
  selectActiveOrdersMarkPrices, selectOrderMarginMarkPrices, selectSpotEquity, selectCrossUnrealizedPnl,
  selectTotalUnrealizedPnl, selectLongShortPositions, selectPerpsEquity, selectCrossInitialMarginReq,
  selectCrossMaintenanceMarginReq, selectInitialMarginFraction, selectLiqCollateral, selectCrossCollateral,
  selectTotalAccountLiquidationValue, selectCrossTotalAccountValue, selectCrossLeverage, selectCrossInitialMarginUsage,
  selectCrossMaintenanceMarginUsage, selectAvailableOrderMargin, selectTransferableAmount,
  selectClassicAvailablePerpsUSDCToTransfer, selectAvailableBalancesToTransfer, selectAvailableBalanceToTransfer,
  selectAvailablePublicPoolBalance, selectLiqPrices, selectLiqPrice, selectRiskManagementInfo,
} from './accountFigures';
export {
  selectIsMarketIsolatedOnly, selectIsCurrentMarketIsolatedOnly, selectIsMarginModeChangeRequired,
  selectCanModifyAccountTradingMode, selectActiveTokens, selectActiveTokenSymbols, type AssetBalanceRow,
  selectAssetBalancesList, selectAssetBalanceCount, selectCloseAllFilteredPositions, selectSupportedTokens,
} from './accountTables';
export { tokenImageUrl, TOKEN_IMAGE_BASE, chainIcons } from './tokenImages';
export {
  selectTokens, selectTokensBySymbol, selectTokenNames, selectTokenLogoNames, selectGeckoIds, selectPaprikaIds,
  selectDescriptionKeys, selectTokenImageUrls, selectTokenLogos, selectTokenIconMap, selectRwaCoins,
  selectAllowedTokenSymbols, selectAllowedAssetSymbols,
} from './tokenSelectors';
export {
  isMarketHidden, trailingZeros, selectSystemConfig, selectL1Info, selectHeight, selectNewCandlesticks,
  selectCurrentMarketId, selectPerpsMarketsStats, selectSpotMarketsStats, selectSyntheticPerpsOrderBookMetas,
  selectSyntheticSpotOrderBookMetas, selectPerpsOrderBookMetas, selectSpotOrderBookMetas, selectOrderBookMetas,
  selectActiveOrderBookMetas, selectAllowedMarketIds, selectAssetMetas, selectAllowedAssetIds,
  selectSpotOrderBookMetasByBaseAssetId, selectOrderBookMeta, selectPerpsOrderBookMeta, selectCurrentMarket,
  selectCurrentPerpsMarket, isSpotMarket, selectIsMarketSpot, selectIsCurrentMarketSpot,
  selectIsCurrentMarketReduceOnly, selectIsCurrentMarketLiquidationMode, type MultiplierParams,
  selectCurrentMarketOrderBookMultiplier, selectCurrentMarketTrimmedPriceDecimals,
  selectCurrentMarketMarketTradesFilterBy, selectAssetMeta,
} from './marketSelectors';
export {
  openInterestLimitUsd, isOpenInterestLimitReached, computeMarketHighlights, type MarketStats, type AssetStats,
  selectPerpsMarketStats, selectSpotMarketStats, selectCommonMarketStats, selectMarkPrice,
  selectCurrentPerpsMarketStats, selectCurrentSpotMarketStats, selectCurrentMarketMarkPrice,
  selectCurrentMarketIndexPrice, selectLastTradePrice, selectDailyPriceChange, selectCurrentMarketOpenInterest, selectOpenInterestUsd,
  selectAssetStats, selectAssetIndexPrice, selectAssetIndexPrices, selectOpenInterestLimit,
  selectIsOpenInterestLimitReached, type MarketDetails, selectLatestMarketsDetails, type MarketHighlights,
  selectMarketHighlightStats,
} from './statsSelectors';
export {
  selectReduceOnly, selectIsTwap, selectIsScale, selectIsShort, selectIsLimit, selectIsStop, selectTriggerPrice,
  selectTimeInForce, selectTimeInForceValue, selectTimeInForceUnit, selectRuntimeHours, selectRuntimeMinutes,
  selectStopLossInput, selectTakeProfitInput, selectScaleInput, selectIsInputLocked, selectDisplayedForm,
  selectScalePriceDistribution, selectScaleSizeDistribution, selectScaleAverageLimitPrice, selectScaleMaxOrderCount,
} from './orderFormSelectors';
export {
  selectIsSellParam, selectOrderBook, selectIsOrderBookLoading, selectOrderBookOrders, selectBestPrice,
  selectAvailableLiquidity, selectMidPrice, selectBestPrices, selectSpread, selectSpreadPercentage,
  selectMarketOrderPrice, selectTWAPOrderPrice, selectDisplayOrderBook, selectDepthChartData, selectDisplayMarketTrades,
  selectDisplayLiquidationTrades,
} from './bookSelectors';
export { selectFeeTicks, selectCurrentMarketFees } from './feeSelectors';
export { useNextFeeTier, useFeeTierForStake, useNextFeeTierByVolume } from './useFeeTier';

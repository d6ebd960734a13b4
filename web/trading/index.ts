// Markets and trading math: reference data, order model, book, account and fee arithmetic,
// error keys and presentation helpers. Pure: no store, no fetching, no React state.
export {
  type MarketType, type MarketStatus, type MarketConfig, type SnapshotStats, type MarketBase, type PerpsMarket,
  type SpotMarket, type Market, type MarketScale, type TokenMarketKind, type TokenAssetType, type TokenInfo, type AssetDetail, type MarketStats, type AssetStats,
  type SystemConfig, type L1Provider, type ContractAddress, type L1Info, QRN_ASSET_ID, USDC_ASSET_ID, EXCLUDED_ASSET_ID,
  NO_ORDER_QUOTE_LIMIT, THOUSANDFOLD_SYMBOL_ALIASES, aliasMarketSymbol, BUILT_IN_PERPS_MARKETS, BUILT_IN_SPOT_MARKETS,
  BUILT_IN_ASSETS, BUILT_IN_TOKENS, DEFAULT_SYSTEM_CONFIG, DEFAULT_L1_INFO, defaultL1Info, BUILT_IN_PERPS_MARKET_LIST,
  BUILT_IN_SPOT_MARKET_LIST, BUILT_IN_ASSET_LIST, keyMarkets, isPlaceholderMarket, buildPlaceholderMarkets,
  reduceMarketDetail, keyMarketDetails, reduceAssetDetail, mergeTokenList,
} from './referenceData';
export {
  OrderKind, type OrderTypeText, OrderType, TimeInForce, GroupingType, PublicPoolStatus, TxType, type OrderStatus,
  OrderTriggerStatus, type GroupingName, type TimeInForceChoice, type DurationUnit, marketCategories,
  type MarketCategory, CodedError, emptySlTpInput, toExactDecimal, toScaledBigInt, toScaledInteger, fromScaledInteger,
  fitsUint32, fitsUint48, checkScaledPrice, checkScaledSize, floorToDecimals, ceilToDecimals, floorToFixed,
  toScaledDecimalString, MAX_SCALED_PRICE, MIN_SCALED_PRICE, MAX_SCALED_SIZE, type Numeric, ScaledRangeError,
  getChainOrderType, chainOrderTypeToKind, getTimeInForce, durationToMs, clampTimeInForceValue, getOrderExpiry,
  computeGoodTillTime, getOrderPrice, getGroupingType, applyPercentOffset, LIMIT_KINDS, STOP_KINDS, isLimitKind,
  isStopKind, TWENTY_EIGHT_DAYS_MS, timeInForceMaxByUnit, triggerOrderPrice, buildCreateOrderRequest,
  buildAttachedOrderRequest, buildOrderGroup, type CreateOrderRequest, type OrderFormValues, MissingOrderValueError,
  type AttachedOrderInput, type OrderGroup, TWAP_FREQUENCY_SECONDS,
} from './orderModel';
export {
  scaleBookPrice, toFixedDigits, type BookLevel, type OrderBook, type BookMarket, type MatchInfo, type PinnedInput,
  sumSizes, walkOrderBook, walkOrderBookByQuote, computeMarketMatch, deriveOrderAmounts, computeQuoteFromBase,
  computeBaseFromQuote, computeMatchInfo, type MatchInput, computeMarketOrderPrice, percentDifference, isAboveMaxSize,
  isNotEnoughLiquidity, isLimitPriceFarFromMark, computeBestPrices, computeMidPrice, computeSpread,
  computeSpreadPercentage, groupPrice, groupOrderBookLevels, type GroupedLevel, type GroupedBook, type BookUserOrder,
  computeDepthSeries, type DepthSeries, filterTradesBySize,
} from './orderBook';
export {
  listOf, priceOf, CROSS, ISOLATED, type Position, type AssetBalance, type AssetRisk, type PerpMarketRisk,
  type RestingOrder, type ById, type Collection, marginRequirement, unrealizedPnl, computeReturnOnMargin, safeRatio,
  computeRemovableMargin, addRounded, divideByLtv, MARGIN_SCALE, marginFractionToRatio, marginFractionToLeverage,
  marginFractionToMaxLeverage, toPercent, computeBorrowCollateral, computeLiquidationCollateral, computeCollateralValue,
  computeTotalUnrealizedPnl, usdcBalance, computePerpsEquity, computeInitialRequirement, computeMaintenanceRequirement,
  computeMarginUsage, computeLeverage, computeRestingOrderMargins, computeOrderInitialMargin, computeAvailableToTrade,
  computeNetOrderMargin, computeOrderMarginForSide, computeAvailableMarginForLimit, computeAvailableMarginForMarket,
  clampToUsdcMargin, computeWithdrawableUsdc, computeTransferableAmount, computeAssetAvailableBalances,
  computeMaxOrderSizeByAsset, computeSpotAvailableForLimit, type RestingOrderMargins, type AvailableToTradeInput,
  type SpotSpendInput, computeLiquidationPrice, computeLiquidationPrices, computePositionDelta, combinePositions,
  mergePosition, computeClosingPnl, computeEquityAfterOrder, estimateClosePnl, maxSizeWithinMargin, closableSize,
  computeOrderMaxSize, computeMaxAmountForKind, type MarginWalkInput, type OrderMaxSizeInput, type SpotMaxInput,
} from './accountMath';
export {
  getFeeRates, computeMarketFees, formatFeePercent, stakingTierIndex, feeTierIndex, nextFeeTierFrom, type FeeTierRow,
  type PremiumTierName, type TierName, feeTierTable, type FeeRates, feeTiers, userTierOptions, type FeeTicks,
  feeTickToRate, type MarketFeeFlags, feeTierLadder, type NextFeeTier, lookupVolumeTierFee, getVenueFees,
  computeFeeSavings, type VolumeFeeRow, type Venue, feeComparisonVenues, venueFeeSchedules, computeLeaseFee,
} from './fees';
export {
  apiErrorKeys, isResponseError, readErrorBody, getErrorMessageKey, FAT_FINGER_ERROR, LIMIT_PRICE_FAR_ERROR,
  SLTP_PRICE_FAR_ERROR, MINIMUM_BASE_AMOUNT_VALIDATION_ERROR, NO_EXPORT_DATA_ERROR, DEFAULT_ERROR_KEY, isZeroOrEmpty,
  isReduceOnlyTooLarge, isUntriggeredOrder, getTakeProfitPriceError, getStopLossPriceError, getStopLossLiqPriceError,
  isBelowMinBase, isBelowMinQuote, isAboveQuoteLimit,
} from './errors';
export {
  type OrderRecord, type TradeRecord, type Translate, getOrderKindText, getOrderTypeKey, getOrderTypeText,
  getSideLabelKey, getTradeSideKey, getTriggerStatusText, getPlaceOrderText, getOrderStatusKey, getOrderStatusReasonKey,
  getOrderStatusText, getOrderResultStatus, type OrderResultStatus, getOrderAveragePrice, getOrderDisplaySize,
  computeTwapProgress, nextThirtySecondTick, getBookSideIndex, getOrderDisplayPrice, type TwapProgress, isMakerTrade,
  describeTradeForAccount, LEGACY_TRADE_CUTOFF_MS, SPOT_AVG_ENTRY_SINCE_MS, type TradeForAccount,
  type DescribeTradeOptions, compareNumbersNullsLast, compareStringsNullsLast, filterUserTrades, excludeKnownTrades,
  getNextTradesCursor, getAccountDisplayName, type TradeFilters, type TradesCursor, buildRepeatedForm,
  type RepeatOrderInput, type RepeatedForm,
} from './presentation';
export {
  scalePriceLadder, scaleSizeWeights, weightedAveragePrice, buildScaleOrders, roundScaleSizes, scaleMaxOrderCount,
  isScaleValid, type ScaleRung, type ScaledRung, MIN_SCALE_SKEW, MAX_SCALE_SKEW, resolveTpSlPrices, type SlTpInputKind,
  type SlTpInputValue, type SlTpInfo, type ResolveTpSlInput,
} from './scale';
export {
  DEFAULT_RISK_VOLATILITY, DEFAULT_RISK_DRIFT, DEFAULT_RISK_BETA, riskVolatilityByMarket, riskDriftByMarket,
  riskBetaByMarket, getMarketBeta, getMarketVolatility, getMarketDrift, normalCdf, liquidationProbability,
  computePortfolioRisk, type RiskPosition, type PortfolioRisk,
} from './risk';

// The stream client and data layer.
export { useStreamBootstrap, streamEndpoint } from './useStreamBootstrap';
export { useStreamStore, shouldUseMarkPriceCandles, type StreamState, type ChannelEntry } from './connection/streamStore';
export { streamMessages, MAX_REQUEST_RETRIES, subscribeRetryDelay } from './connection/channels';
export { addTxListener, removeTxListener, type TxListener } from './connection/txListeners';
export {
  handleStreamNotification,
  acknowledgeNotification,
  setNotificationPresenter,
  type NotificationPresenter,
} from './connection/handleStreamNotification';
export { setStreamAuthTokenProvider, setStreamSignerWaiter, getAuthToken } from './connection/authToken';
export { STREAM_TICK_MS, MAX_PONG_GAP_MS } from './connection/connectionTimers';
export { resetMarketBuffers, clearPendingCandles, startStreamFlush } from './merge/streamBuffers';
export { normalizeStreamMessage } from './merge/normalizeStreamMessage';
export { dispatchStreamMessage, type StreamNotification } from './merge/dispatchStreamMessage';
export {
  mergeBookSide,
  mergeOrderBook,
  mergePublicTrades,
  mergeLiquidationTrades,
  mergeAccountOrders,
  mergeAccountTrades,
  mergePositions,
  mergePoolShares,
  PUBLIC_TRADES_CAP,
  LIQUIDATION_TRADES_CAP,
  FINISHED_ORDERS_CAP,
  ACCOUNT_TRADES_CAP,
  isLiveOrder,
} from './merge/mergeRules';
export { resolutionToMs, resolutionToCandleChannel } from './candles/resolution';
export { toChartBar, toMarkPriceBar, type Candle, type ChartBar, isEmptyCandle } from './candles/chartBar';
export {
  fetchCandlePages,
  MAX_CANDLES_PER_REQUEST,
  CANDLE_HISTORY_START_MS,
  type CandleRange,
  type CandlePageRequest,
  type CandlePageFetcher,
  type CandleQuery,
  fetchTradeCandles,
  fetchMarkPriceCandles,
} from './candles/fetchCandlePages';
export { fillEmptyCandlesWithMarkPrice, fetchChartBars, type ChartBarsRequest } from './candles/fetchChartBars';
export {
  httpStatusOf,
  retryUnlessBadRequest,
  toCodedError,
  ACCOUNT_RETRY_MS,
  PNL_REFRESH_MS,
  PNL_STALE_MS,
  FAST_BRIDGE_REFRESH_MS,
  GEO_REFRESH_MS,
  MAX_UINT48,
  GEO_RESTRICTED_CODE,
  retryExceptCodes,
} from './queries/queryRules';
export {
  useL1Accounts,
  useAccountMetadata,
  useApiKeys,
  useMakerOnlyApiKeys,
  useAccountLimits,
  userTierFromLimits,
  useSyncUserTier,
  useChangeAccountTier,
  useCurrentAccountRecord,
  findPublicPoolAccount,
  isOwnPublicPool,
  useIsPublicPoolAccount,
  type AccountRecord,
  useL1Address,
  useAccountIndex,
  useAccountExists,
  useExistenceDecided,
  useMainAccount,
  useSubAccounts,
  usePublicPoolAccounts,
} from './queries/accountQueries';
export {
  fetchAllPublicPools,
  useAccountPublicPools,
  selectListedPools,
  searchPools,
  useAllPublicPools,
  useProtocolPool,
  usePublicPoolAccount,
  usePublicPoolMetadata,
  type PoolEntry,
  useStakingPools,
} from './queries/poolQueries';
export { pnlParams, timelineOptions, type PnlResponse, useAccountPnlQuery, useAccountBalanceQuery } from './queries/pnlQueries';
export { nextReferralCursor, useUserReferrals, fetchAllReferrals, useAllUserReferrals } from './queries/referralQueries';
export { fastBridgeLimits, useFastBridgeInfo, isGeoRestricted, useIsGeoRestricted } from './queries/bridgeQueries';
export {
  shapeAssetDetails,
  shapeMarkets,
  withBuiltInTokens,
  useMarketCaps,
  useRollingInfo,
  useSyncAssetMetas,
  useSyncL1Info,
  useSyncOrderBookMetas,
  useSyncSystemConfig,
  useSyncTokens,
  useAssetDetailsQuery,
  useL1InfoQuery,
  useOrderBookDetailsQuery,
  useSystemConfigQuery,
  useTokenListQuery,
} from './queries/referenceQueries';
export {
  normalizeTrade,
  normalizePoolPosition,
  normalizePoolInfo,
  normalizePoolListEntry,
  normalizeOrder,
  normalizeFundingEntry,
  normalizeLiquidation,
} from './shaping/recordShaping';
export { getPoolDisplayName, isPoolAprHidden } from './pools/poolDisplay';
export { tokenTables, getSearchMatchRank, searchByQuery, type Translate, type TokenTables } from './search/searchByQuery';
export { toDate, formatInDateOrder, useDateFormatter, startOfUtcDay, getDatePlaceholder } from './shaping/dates';
export { depositAmountWarning, useDepositAmountWarning, useSpotOrderKindGuard } from './shaping/formGuards';
export { useOrderHistoryQuery, useTradeHistoryQuery } from './history/historyQueries';
export { liveFinishedOrders, compareOrderRows, joinOrderHistory, toOrderRow, useOrderHistoryRows } from './history/orderHistoryRows';
export {
  toTradeRow,
  aggregateByOrder,
  buildTradeRows,
  useTradeHistoryRows,
  type TradeRowContext,
  type TradeRow,
} from './history/tradeHistoryRows';
export {
  usePoolSharePrice,
  useStakedAmount,
  usePublicPoolTotals,
  useAvailableCollateral,
  useMaxBurnShares,
  useMaxMintShares,
  usePoolEquities,
  useAccountsEquity,
  useAccountEquity,
  useTotalEquity,
  useStakingEligibility,
  useIsPoolFrozen,
} from './pools/equity';
export { useIsVipEligible } from './pools/vipEligibility';
export { useAvailableLocales, useCanUseRestrictedLocale } from './queries/localeAccess';
export { useIsFreshApiKey } from './queries/freshApiKey';
export { configurePoolSettings, poolSettings } from './pools/poolSettings';
export {
  usePortfolioPnlStats,
  usePortfolioSummary,
  usePublicPoolChart,
  useCalendarMonth,
  useAccountPnl,
  usePortfolioStats,
  type SummaryItem,
} from './pools/portfolioStats';
export {
  toPublicPoolRow,
  sortPublicPoolRows,
  usePublicPoolsTableRows,
  type PoolRowContext,
  type PublicPoolRow,
} from './pools/publicPoolRows';

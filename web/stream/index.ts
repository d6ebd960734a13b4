// The stream client and data layer.
export { useStreamBootstrap } from './useStreamBootstrap';
export { useStreamStore } from './connection/streamStore';
export { setNotificationPresenter, type NotificationPresenter } from './connection/handleStreamNotification';
export { type StreamNotification } from './merge/dispatchStreamMessage';
export { httpStatusOf } from './queries/queryRules';
export {
  useL1Accounts,
  useSyncUserTier,
  useChangeAccountTier,
  useCurrentAccountRecord,
  useIsPublicPoolAccount,
  useExistenceDecided,
  useMainAccount,
} from './queries/accountQueries';
export { fetchAllPublicPools } from './queries/poolQueries';
export {
  requestReferenceData,
  useSyncAssetMetas,
  useSyncL1Info,
  useSyncOrderBookMetas,
  useSyncSystemConfig,
  useSyncTokens,
} from './queries/referenceQueries';
export { getPoolDisplayName } from './pools/poolDisplay';
export { useOrderHistoryQuery, useTradeHistoryQuery } from './history/historyQueries';
export { useOrderHistoryRows } from './history/orderHistoryRows';
export { useTradeHistoryRows, type TradeRow } from './history/tradeHistoryRows';
export { useIsFreshApiKey } from './queries/freshApiKey';
export { usePublicPoolChart } from './pools/portfolioStats';

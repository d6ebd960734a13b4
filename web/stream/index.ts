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
export * from './merge/mergeRules';
export * from './candles/resolution';
export * from './candles/chartBar';
export * from './candles/fetchCandlePages';
export * from './candles/fetchChartBars';
export * from './queries/queryRules';
export * from './queries/accountQueries';
export * from './queries/poolQueries';
export * from './queries/pnlQueries';
export * from './queries/referralQueries';
export * from './queries/bridgeQueries';
export * from './queries/referenceQueries';
export * from './shaping/recordShaping';
export * from './pools/poolDisplay';
export * from './search/searchByQuery';
export * from './shaping/dates';
export * from './shaping/formGuards';
export * from './pools/poolShares';
export * from './pools/pnlStats';
export * from './history/historyQueries';
export * from './history/orderHistoryRows';
export * from './history/tradeHistoryRows';
export * from './pools/equity';
export * from './pools/poolSettings';
export * from './pools/portfolioStats';
export * from './pools/publicPoolRows';

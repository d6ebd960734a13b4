export { type OrderRecord, type TradeRecord, type Translate } from './types';
export {
  getOrderKindText, getOrderTypeKey, getOrderTypeText, getSideLabelKey, getTradeSideKey, getTriggerStatusText,
  getPlaceOrderText,
} from './orderTexts';
export {
  getOrderStatusKey, getOrderStatusReasonKey, getOrderStatusText, getOrderResultStatus, type OrderResultStatus,
} from './orderStatus';
export {
  getOrderAveragePrice, getOrderDisplaySize, computeTwapProgress, nextThirtySecondTick, getBookSideIndex,
  getOrderDisplayPrice, type TwapProgress,
} from './orderFigures';
export {
  isMakerTrade, describeTradeForAccount, LEGACY_TRADE_CUTOFF_MS, SPOT_AVG_ENTRY_SINCE_MS, type TradeForAccount,
  type DescribeTradeOptions,
} from './tradeForAccount';
export { compareNumbersNullsLast, compareStringsNullsLast } from './compare';
export {
  filterUserTrades, excludeKnownTrades, getNextTradesCursor, getAccountDisplayName, type TradeFilters,
  type TradesCursor,
} from './lists';
export { buildRepeatedForm, type RepeatOrderInput, type RepeatedForm } from './repeatOrder';
export { toRouteSymbol, fromRouteSymbol } from './routeSymbol';

export { type OrderRecord, type TradeRecord } from './types';
export { getOrderTypeKey, getOrderTypeText, getSideLabelKey, getTradeSideKey, getTriggerStatusText } from './orderTexts';
export { getOrderStatusKey, getOrderStatusText, getOrderResultStatus } from './orderStatus';
export { getOrderAveragePrice, getOrderDisplaySize, computeTwapProgress, nextThirtySecondTick } from './orderFigures';
export { describeTradeForAccount } from './tradeForAccount';
export { compareNumbersNullsLast, compareStringsNullsLast } from './compare';
export { filterUserTrades, getNextTradesCursor } from './lists';
export { buildRepeatedForm } from './repeatOrder';
export { toRouteSymbol, fromRouteSymbol } from './routeSymbol';

export { type BookLevel, type OrderBook, type BookMarket, type MatchInfo, type PinnedInput } from './types';
export {
  sumSizes, walkOrderBook, walkOrderBookByQuote, computeMarketMatch, deriveOrderAmounts, computeQuoteFromBase,
  computeBaseFromQuote, computeMatchInfo, type MatchInput,
} from './walk';
export {
  computeMarketOrderPrice, percentDifference, isAboveMaxSize, isNotEnoughLiquidity, isLimitPriceFarFromMark,
  computeBestPrices, computeMidPrice, computeSpread, computeSpreadPercentage,
} from './marketPrice';
export { groupPrice, groupOrderBookLevels, type GroupedLevel, type GroupedBook, type BookUserOrder } from './grouping';
export { computeDepthSeries, type DepthSeries } from './depth';
export { filterTradesBySize } from './tradeFilter';
export { scaleBookPrice, toFixedDigits } from './digits';

export {
  formatCurrency,
  formatPercent,
  formatLeverage,
  formatMarketPrice,
  formatSize,
  formatMarketValue,
  formatTwoSidedUsd,
  shortenAddress,
} from './numberFormat';
export { getBaseSymbol, getQuoteSymbol } from './marketSymbols';
export { formatDuration, formatChartTime, getTimelineStartTime } from './timeText';
export { scaleHourlyRate } from './funding';
export { significantDecimals } from './significantDecimals';
export { ordinal } from './ordinal';
export { sanitizeDecimalText } from './sanitizeDecimalInput';
export { computeTwapSummary } from './twapSummary';

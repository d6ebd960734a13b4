export {
  formatCurrency,
  formatPercent,
  formatLeverage,
  formatPriceFixed,
  formatMarketPrice,
  formatSize,
  formatMarketValue,
  formatAssetAmount,
  formatTwoSidedUsd,
  formatOrderValue,
  shortenAddress,
} from './numberFormat';
export { getBaseSymbol, getQuoteSymbol, isSpotMarket } from './marketSymbols';
export {
  formatDuration,
  formatChartTime,
  getTimelineStartTime,
  formatTimeLeft,
  getTimelineResolution,
  getTimelineTitleKey,
} from './timeText';
export { scaleHourlyRate, fundingPeriods, type FundingPeriod, FUNDING_PERIOD_TEXT_KEYS } from './funding';
export { significantDecimals } from './significantDecimals';
export { PNL_SERIES_TITLE_KEYS, pnlSeriesFormatters, pnlSeriesTooltipFormatters } from './pnlSeries';
export {
  decodeBase64Json,
  getBookSideFilters,
  getAccountTypeKey,
  getErrorStatus,
  ordinal,
  isEmptyAmount,
  limitCounterpartKind,
  type BookSideKind,
  MAX_SUBSCRIBE_RETRIES,
  isTimeoutError,
  isRetryExhaustedTimeout,
} from './helpers';
export { sanitizeDecimalText, sanitizeDecimalInput } from './sanitizeDecimalInput';
export { DATE_FORMATS, type DateFormatName } from './dateFormats';
export { computeTwapSummary, type TwapSummary } from './twapSummary';

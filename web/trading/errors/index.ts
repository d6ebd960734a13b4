export { apiErrorKeys } from './apiErrorKeys';
export {
  isResponseError, readErrorBody, getErrorMessageKey, FAT_FINGER_ERROR, LIMIT_PRICE_FAR_ERROR, SLTP_PRICE_FAR_ERROR,
  MINIMUM_BASE_AMOUNT_VALIDATION_ERROR, NO_EXPORT_DATA_ERROR, DEFAULT_ERROR_KEY,
} from './errorMessageKey';
export {
  isZeroOrEmpty, isReduceOnlyTooLarge, isUntriggeredOrder, getTakeProfitPriceError, getStopLossPriceError,
  getStopLossLiqPriceError, isBelowMinBase, isBelowMinQuote, isAboveQuoteLimit,
} from './orderChecks';

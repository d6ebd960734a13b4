export {
  OrderKind, type OrderTypeText, OrderType, TimeInForce, GroupingType, PublicPoolStatus, TxType, type OrderStatus,
  OrderTriggerStatus, type GroupingName, type TimeInForceChoice, type DurationUnit, marketCategories,
  type MarketCategory, CodedError, emptySlTpInput,
} from './enums';
export {
  toExactDecimal, toScaledBigInt, toScaledInteger, fromScaledInteger, fitsUint32, fitsUint48, checkScaledPrice,
  checkScaledSize, floorToDecimals, ceilToDecimals, floorToFixed, toScaledDecimalString, MAX_SCALED_PRICE,
  MIN_SCALED_PRICE, MAX_SCALED_SIZE, type Numeric, ScaledRangeError,
} from './scaledInteger';
export {
  getChainOrderType, chainOrderTypeToKind, getTimeInForce, durationToMs, clampTimeInForceValue, getOrderExpiry,
  computeGoodTillTime, getOrderPrice, getGroupingType, applyPercentOffset, LIMIT_KINDS, STOP_KINDS, isLimitKind,
  isStopKind, TWENTY_EIGHT_DAYS_MS, timeInForceMaxByUnit,
} from './formMapping';
export {
  triggerOrderPrice, buildCreateOrderRequest, buildAttachedOrderRequest, buildOrderGroup, type CreateOrderRequest,
  type OrderFormValues, MissingOrderValueError, type AttachedOrderInput, type OrderGroup,
} from './orderRequest';
export { TWAP_FREQUENCY_SECONDS } from './twap';

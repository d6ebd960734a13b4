// Pure rules from an order kind and the form's choices to the chain's fields.
import { GroupingType, OrderKind, OrderType, TimeInForce, type DurationUnit, type GroupingName, type TimeInForceChoice } from './enums';

const KIND_TO_TYPE: Record<OrderKind, OrderType> = {
  [OrderKind.Market]: OrderType.OrderTypeMarket,
  [OrderKind.Limit]: OrderType.OrderTypeLimit,
  [OrderKind.StopLoss]: OrderType.OrderTypeStopLoss,
  [OrderKind.StopLossLimit]: OrderType.OrderTypeStopLossLimit,
  [OrderKind.TakeProfit]: OrderType.OrderTypeTakeProfit,
  [OrderKind.TakeProfitLimit]: OrderType.OrderTypeTakeProfitLimit,
  [OrderKind.Twap]: OrderType.OrderTypeTWAP,
  [OrderKind.Scale]: OrderType.OrderTypeLimit,
};

const TYPE_TO_KIND: Record<OrderType, OrderKind> = {
  [OrderType.OrderTypeLimit]: OrderKind.Limit,
  [OrderType.OrderTypeMarket]: OrderKind.Market,
  [OrderType.OrderTypeStopLoss]: OrderKind.StopLoss,
  [OrderType.OrderTypeStopLossLimit]: OrderKind.StopLossLimit,
  [OrderType.OrderTypeTakeProfit]: OrderKind.TakeProfit,
  [OrderType.OrderTypeTakeProfitLimit]: OrderKind.TakeProfitLimit,
  [OrderType.OrderTypeTWAP]: OrderKind.Twap,
};

export function getChainOrderType(kind: OrderKind): OrderType | undefined {
  return KIND_TO_TYPE[kind];
}

export function chainOrderTypeToKind(type: OrderType): OrderKind | undefined {
  return TYPE_TO_KIND[type];
}

const LIMIT_KINDS: readonly OrderKind[] = [OrderKind.Limit, OrderKind.StopLossLimit, OrderKind.TakeProfitLimit];
const STOP_KINDS: readonly OrderKind[] = [OrderKind.StopLoss, OrderKind.StopLossLimit, OrderKind.TakeProfit, OrderKind.TakeProfitLimit];

export const isLimitKind = (kind: OrderKind) => LIMIT_KINDS.includes(kind);
export const isStopKind = (kind: OrderKind) => STOP_KINDS.includes(kind);
/** Kinds that rest on the book with the form's time in force. */
const restsWithTimeInForce = (kind: OrderKind) => isLimitKind(kind) || kind === OrderKind.Scale;

export function getTimeInForce(kind: OrderKind, choice: TimeInForceChoice | string, postOnly: boolean): TimeInForce | undefined {
  if (restsWithTimeInForce(kind)) {
    if (choice === 'ioc') return TimeInForce.OrderImmediateOrCancel;
    return postOnly ? TimeInForce.OrderPostOnly : TimeInForce.OrderGoodTillTime;
  }
  switch (kind) {
    case OrderKind.Market:
    case OrderKind.StopLoss:
    case OrderKind.TakeProfit:
      return TimeInForce.OrderImmediateOrCancel;
    case OrderKind.Twap:
      return TimeInForce.OrderGoodTillTime;
    default:
      return undefined;
  }
}

const UNIT_MS: Record<DurationUnit, number> = { s: 1_000, m: 60_000, h: 3_600_000, d: 86_400_000 };

function durationToMs(value: number | string, unit: DurationUnit): number {
  const n = Number(value);
  return (Number.isFinite(n) ? n : 0) * (UNIT_MS[unit] ?? 0);
}

const TWENTY_EIGHT_DAYS_MS = 28 * UNIT_MS.d;
const TWAP_START_DELAY_MS = 10_000;

/** 28 days in each unit. */
const timeInForceMaxByUnit: Readonly<Record<DurationUnit, number>> = { d: 28, h: 672, m: 40_320, s: 2_419_200 };

export function clampTimeInForceValue(text: string, unit: DurationUnit): string {
  const digits = /^\d+/.exec(text);
  if (!digits) return '';
  return String(Math.min(Number(digits[0]), timeInForceMaxByUnit[unit]));
}

/** Expiry in ms since the epoch, or 0 for orders that do not rest. */
export function getOrderExpiry(
  kind: OrderKind,
  choice: TimeInForceChoice | string,
  value: number | string,
  unit: DurationUnit,
  twapMinutes: number | string,
  twapHours: number | string,
  now: number = Date.now(),
): number {
  if (restsWithTimeInForce(kind)) return choice === 'ioc' ? 0 : now + durationToMs(value, unit);
  switch (kind) {
    case OrderKind.StopLoss:
    case OrderKind.TakeProfit:
      return now + TWENTY_EIGHT_DAYS_MS;
    case OrderKind.Twap:
      return now + TWAP_START_DELAY_MS + durationToMs(twapMinutes, 'm') + durationToMs(twapHours, 'h');
    default:
      return 0;
  }
}

/** Expiry of an attached take-profit or stop-loss order. */
export function computeGoodTillTime(
  parentKind: OrderKind,
  choice: TimeInForceChoice | string,
  value: number | string,
  unit: DurationUnit,
  now: number = Date.now(),
): number {
  if (parentKind === OrderKind.Market || choice === 'ioc') return now + TWENTY_EIGHT_DAYS_MS;
  return now + durationToMs(value, unit);
}

/** The scaled price to send for one order; every argument is already scaled. */
export function getOrderPrice(
  kind: OrderKind,
  limitPrice: number,
  marketOrderPrice: number,
  twapPrice: number,
  triggerDerivedPrice: number,
): number {
  if (isLimitKind(kind)) return limitPrice;
  switch (kind) {
    case OrderKind.Market:
      return marketOrderPrice;
    case OrderKind.StopLoss:
    case OrderKind.TakeProfit:
      return triggerDerivedPrice;
    case OrderKind.Twap:
      return twapPrice;
    default:
      return 0;
  }
}

const GROUPING_BY_NAME: Record<GroupingName, GroupingType> = {
  OTO: GroupingType.GroupingTypeOto,
  OCO: GroupingType.GroupingTypeOco,
  OTOCO: GroupingType.GroupingTypeOtoco,
};

export function getGroupingType(name: GroupingName): GroupingType {
  return GROUPING_BY_NAME[name];
}

/** A buy moves the price up by p percent, a sell down. */
export function applyPercentOffset(percent: number, isAsk: boolean, price: number): number {
  return isAsk ? price * (1 - percent / 100) : price * (1 + percent / 100);
}

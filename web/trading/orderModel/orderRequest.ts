// Turns the order form's values into create-order requests, checked against the
// signer's bounds so nothing out of range reaches signing.
import type { MarketBase } from '../referenceData/types';
import { OrderKind, type DurationUnit, type GroupingName, type OrderType, type TimeInForce, type TimeInForceChoice } from './enums';
import { applyPercentOffset, computeGoodTillTime, getChainOrderType, getOrderExpiry, getOrderPrice, getTimeInForce } from './formMapping';
import { checkScaledPrice, checkScaledSize, toScaledInteger, type Numeric } from './scaledInteger';

export interface CreateOrderRequest {
  clientOrderIndex: number;
  accountIndex: number;
  orderBookIndex: number;
  baseAmount: number;
  price: number;
  isAsk: 0 | 1;
  reduceOnly: 0 | 1;
  orderType: OrderType;
  timeInForce: TimeInForce;
  orderExpiry: number;
  triggerPrice: number;
}

type MarketDecimals = Pick<MarketBase, 'market_id' | 'size_decimals' | 'price_decimals'>;

export interface OrderFormValues {
  kind: OrderKind;
  isAsk: boolean;
  reduceOnly: boolean;
  postOnly: boolean;
  baseAmount: Numeric;
  /** Human units; read only by the kinds that use them. */
  limitPrice: Numeric;
  triggerPrice: Numeric;
  marketOrderPrice: number;
  twapPrice: number;
  timeInForce: TimeInForceChoice | string;
  timeInForceValue: Numeric;
  timeInForceUnit: DurationUnit;
  runtimeMinutes: Numeric;
  runtimeHours: Numeric;
  /** Percent; the preference maxSLTPSlippage. */
  maxSlTpSlippage: number;
}

const scalePrice = (value: Numeric, market: MarketDecimals) => {
  const scaled = toScaledInteger(value, market.price_decimals);
  return Number.isNaN(scaled) ? 0 : scaled;
};

/** Trigger moved by the slippage against the order's own side. */
function triggerOrderPrice(trigger: Numeric, slippage: number, isAsk: boolean): number {
  return applyPercentOffset(slippage, isAsk, Number(trigger));
}

/** An order would leave with a size or price nobody entered: an empty field must never become a tick. */
class MissingOrderValueError extends Error {
  constructor(readonly field: 'size' | 'price') {
    super(`the order has no ${field}`);
    this.name = 'MissingOrderValueError';
  }
}

/**
 * The single order of the form. Throws ScaledRangeError when a value is beyond the signer's bounds,
 * MissingOrderValueError when the size or the kind's own price is missing. Only a TWAP's worst price
 * may be 0 (a sell takes any price) and goes out as the smallest tick.
 */
function buildCreateOrderRequest(
  market: MarketDecimals,
  accountIndex: number,
  form: OrderFormValues,
  now: number = Date.now(),
): CreateOrderRequest {
  const orderType = getChainOrderType(form.kind);
  const timeInForce = getTimeInForce(form.kind, form.timeInForce, form.postOnly);
  if (orderType === undefined || timeInForce === undefined) throw new Error(`unknown order kind ${form.kind}`);
  const price = getOrderPrice(
    form.kind,
    scalePrice(form.limitPrice, market),
    scalePrice(form.marketOrderPrice, market),
    scalePrice(form.twapPrice, market),
    scalePrice(triggerOrderPrice(form.triggerPrice, form.maxSlTpSlippage, form.isAsk), market),
  );
  const baseAmount = checkScaledSize(toScaledInteger(form.baseAmount, market.size_decimals) || 0);
  if (baseAmount <= 0) throw new MissingOrderValueError('size');
  if (price <= 0 && form.kind !== OrderKind.Twap) throw new MissingOrderValueError('price');
  return {
    clientOrderIndex: 0,
    accountIndex,
    orderBookIndex: market.market_id,
    baseAmount,
    price: checkScaledPrice(Math.max(1, price)),
    isAsk: form.isAsk ? 1 : 0,
    reduceOnly: form.reduceOnly ? 1 : 0,
    orderType,
    timeInForce,
    orderExpiry: getOrderExpiry(
      form.kind,
      form.timeInForce,
      form.timeInForceValue,
      form.timeInForceUnit,
      form.runtimeMinutes,
      form.runtimeHours,
      now,
    ),
    triggerPrice: scalePrice(form.triggerPrice, market),
  };
}

export interface AttachedOrderInput {
  triggerPrice: Numeric;
  /** Limit price of a limit child; null or empty for a market child. */
  limitPrice: Numeric | null;
}

/** A take-profit or stop-loss child: opposite side, no size of its own, reduce-only. */
function buildAttachedOrderRequest(
  market: MarketDecimals,
  accountIndex: number,
  parent: OrderFormValues,
  attached: AttachedOrderInput,
  isStopLoss: boolean,
  now: number = Date.now(),
): CreateOrderRequest {
  const isAsk = !parent.isAsk;
  const hasLimit = attached.limitPrice !== null && String(attached.limitPrice).trim() !== '';
  const kind = isStopLoss
    ? hasLimit
      ? OrderKind.StopLossLimit
      : OrderKind.StopLoss
    : hasLimit
      ? OrderKind.TakeProfitLimit
      : OrderKind.TakeProfit;
  const price = hasLimit
    ? scalePrice(attached.limitPrice as Numeric, market)
    : scalePrice(triggerOrderPrice(attached.triggerPrice, parent.maxSlTpSlippage, isAsk), market);
  return {
    clientOrderIndex: 0,
    accountIndex,
    orderBookIndex: market.market_id,
    baseAmount: 0,
    price: checkScaledPrice(Math.max(1, price)),
    isAsk: isAsk ? 1 : 0,
    reduceOnly: 1,
    orderType: getChainOrderType(kind)!,
    timeInForce: getTimeInForce(kind, 'gtd', false)!,
    orderExpiry: computeGoodTillTime(parent.kind, parent.timeInForce, parent.timeInForceValue, parent.timeInForceUnit, now),
    triggerPrice: scalePrice(attached.triggerPrice, market),
  };
}

export interface OrderGroup {
  orders: CreateOrderRequest[];
  /** Null for a lone order. */
  grouping: GroupingName | null;
}

/** The form's order with its take-profit and stop-loss children, grouped as one transaction. */
export function buildOrderGroup(
  market: MarketDecimals,
  accountIndex: number,
  form: OrderFormValues,
  takeProfit: AttachedOrderInput | null,
  stopLoss: AttachedOrderInput | null,
  now: number = Date.now(),
): OrderGroup {
  const orders = [buildCreateOrderRequest(market, accountIndex, form, now)];
  if (takeProfit) orders.push(buildAttachedOrderRequest(market, accountIndex, form, takeProfit, false, now));
  if (stopLoss) orders.push(buildAttachedOrderRequest(market, accountIndex, form, stopLoss, true, now));
  const grouping = orders.length === 3 ? 'OTOCO' : orders.length === 2 ? 'OTO' : null;
  return { orders, grouping };
}

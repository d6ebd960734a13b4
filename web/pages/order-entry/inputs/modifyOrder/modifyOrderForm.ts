// The modify-order forms' rules: which form an order gets, what each sends, and which checks block.
import {
  getStopLossLiqPriceError,
  getStopLossPriceError,
  getTakeProfitPriceError,
  isAboveQuoteLimit,
  isBelowMinBase,
  isBelowMinQuote,
  isReduceOnlyTooLarge,
  isUntriggeredOrder,
} from '../../../../trading/errors/orderChecks';
import { toScaledInteger } from '../../../../trading/orderModel/scaledInteger';
import { slippageBoundPrice } from '../../position/slTp/buildSlTpOrder';

export type ModifyFormKind = 'limit' | 'stopLimit' | 'stopMarket' | 'tpLimit' | 'tpMarket';

const FORM_OF: Record<string, ModifyFormKind> = {
  limit: 'limit',
  'stop-loss-limit': 'stopLimit',
  'stop-loss': 'stopMarket',
  'take-profit-limit': 'tpLimit',
  'take-profit': 'tpMarket',
};
export const modifyFormKind = (type: string): ModifyFormKind | null => FORM_OF[type] ?? null;
export const hasLimitPrice = (k: ModifyFormKind) => k === 'limit' || k === 'stopLimit' || k === 'tpLimit';
export const hasTrigger = (k: ModifyFormKind) => k !== 'limit';
const isStopLoss = (k: ModifyFormKind) => k === 'stopLimit' || k === 'stopMarket';

export interface ModifiableOrder {
  order_id: string | number;
  market_index: number;
  type: string;
  is_ask: boolean | number;
  reduce_only: boolean | number;
  initial_base_amount: number;
  price: number;
  trigger_price: number;
  trigger_status?: string | null;
  parent_order_id?: string | number | null;
}

export interface ModifyMarket {
  market_id: number;
  size_decimals: number;
  price_decimals: number;
  min_base_amount: number | string;
  min_quote_amount: number | string;
  order_quote_limit: number | string;
}

export const isPositionTied = (order: ModifiableOrder) => order.initial_base_amount === 0;

/** Quote shown beside a typed size, and the size behind a typed quote. */
export const quoteFromSize = (size: string, reference: number, priceDecimals: number) =>
  size === '' || !reference ? '' : (Number(size) * reference).toFixed(priceDecimals);
export const sizeFromQuote = (quote: string, reference: number, sizeDecimals: number) =>
  quote === '' || !reference ? '' : (Number(quote) / reference).toFixed(sizeDecimals);

export interface ModifyInputs {
  kind: ModifyFormKind;
  order: ModifiableOrder;
  market: ModifyMarket;
  size: string;
  limitPrice: string;
  triggerPrice: string;
  maxSlTpSlippage: number;
}

export function buildModifyRequest({ kind, order, market, size, limitPrice, triggerPrice, maxSlTpSlippage }: ModifyInputs) {
  const pd = market.price_decimals;
  const baseAmount = isPositionTied(order) ? 0 : toScaledInteger(size || '0', market.size_decimals);
  const trigger = Number(triggerPrice) || 0;
  let price: number;
  if (hasLimitPrice(kind)) price = toScaledInteger(limitPrice || '0', pd);
  else price = toScaledInteger(slippageBoundPrice(trigger, !!order.is_ask, maxSlTpSlippage).toFixed(pd), pd);
  let sentTrigger = 0;
  if (kind === 'stopMarket' || kind === 'tpMarket') sentTrigger = toScaledInteger(trigger, pd);
  else if (kind !== 'limit' && !isUntriggeredOrder(order)) sentTrigger = toScaledInteger(trigger, pd);
  return { marketId: order.market_index, orderId: order.order_id, baseAmount, price, triggerPrice: sentTrigger };
}

export interface ModifyContext {
  markPrice: number;
  liquidationPrice?: number | null;
  parent?: { type: string; status: string; price: number } | null;
  position?: { position: number } | null;
  isPerp: boolean;
  initialMarginFraction: number;
  availableMargin: number;
  /** Spot limit orders: the unified mode checks margin on buys, otherwise the paying asset's balance. */
  spot?: { unified: boolean; baseAvailable: number; quoteAvailable: number };
  /** Limit orders only: the price is far from the mark on this side. */
  farFromMark?: boolean;
}

export interface ModifyVerdict {
  /** The first check that disables the button, as a message key; null lets the order go. */
  blocking: string | null;
  /** Banner keys shown under the form, blocking or not (the size limits have their own banner). */
  banners: string[];
  /** The button's own text when margin is short. */
  buttonText: string | null;
  /** Which market size limit the new size breaks; the order-size banner shows the limit itself. */
  sizeLimits: SizeLimits;
}

interface SizeLimits {
  isBaseAmountLess: boolean;
  isQuoteAmountLess: boolean;
  isQuoteAmountExceeds: boolean;
}

export function checkModifyOrder(i: ModifyInputs, c: ModifyContext): ModifyVerdict {
  const { kind, order, market } = i;
  const tied = isPositionTied(order);
  const size = Number(i.size) || 0;
  const price = hasLimitPrice(kind) ? Number(i.limitPrice) || 0 : 0;
  const trigger = Number(i.triggerPrice) || 0;
  const banners: string[] = [];
  const blocks: string[] = [];

  let marginShort = false;
  if (c.isPerp && !order.reduce_only && hasLimitPrice(kind)) {
    const extra = ((price * size - order.price * order.initial_base_amount) * c.initialMarginFraction) / 10_000;
    marginShort = extra > c.availableMargin;
  }
  let balanceShort = false;
  if (!c.isPerp && c.spot && kind === 'limit') {
    const extraNotional = price * size - order.price * order.initial_base_amount;
    if (c.spot.unified && !order.is_ask) marginShort = extraNotional > c.availableMargin;
    else balanceShort = order.is_ask ? size - order.initial_base_amount > c.spot.baseAvailable : extraNotional > c.spot.quoteAvailable;
  }
  if (marginShort) blocks.push('not_enough_margin');
  if (balanceShort) {
    banners.push('insufficient_balance');
    blocks.push('insufficient_balance');
  }
  if (hasLimitPrice(kind) && !price) blocks.push('enter_limit_price');
  // A modify's size 0 means "keep the size" on the exchange, so a typed 0 must not go out.
  if ((kind === 'stopMarket' || kind === 'tpMarket') && !tied && !(size > 0)) blocks.push('enter_amount');
  const triggerShown = hasTrigger(kind) && !(hasLimitPrice(kind) && isUntriggeredOrder(order));
  if (triggerShown && !trigger) blocks.push('enter_trigger_price');

  const sizeLimitsApply = !tied && hasLimitPrice(kind) && price > 0;
  const sizeLimits: SizeLimits = {
    isBaseAmountLess: sizeLimitsApply && isBelowMinBase(size, market),
    isQuoteAmountLess: sizeLimitsApply && isBelowMinQuote(size * price, market),
    isQuoteAmountExceeds: sizeLimitsApply && isAboveQuoteLimit(size * price, market),
  };
  if (sizeLimits.isQuoteAmountExceeds) blocks.push('maximum_order_size_warning');
  else if (sizeLimits.isBaseAmountLess || sizeLimits.isQuoteAmountLess) blocks.push('minimum_order_size_warning');

  if (triggerShown && trigger) {
    const err = isStopLoss(kind)
      ? getStopLossPriceError(asAttached(order), trigger, c.markPrice, c.parent)
      : getTakeProfitPriceError(asAttached(order), trigger, c.markPrice, c.parent);
    if (err) {
      banners.push(err);
      blocks.push(err);
    }
    if (isStopLoss(kind)) {
      const warn = getStopLossLiqPriceError(asAttached(order), trigger, c.liquidationPrice ?? null);
      if (warn) banners.push(warn);
    }
  }

  if (!tied && isReduceOnlyTooLarge(order, size, c.position)) {
    banners.push('reduce_only_too_large');
    blocks.push('reduce_only_too_large');
  }
  if (kind === 'limit' && c.farFromMark) {
    banners.push('modify_order_far_from_mark_price_warning');
    blocks.push('modify_order_far_from_mark_price_warning');
  }
  return { blocking: blocks[0] ?? null, banners, buttonText: marginShort ? 'not_enough_margin' : null, sizeLimits };
}

const asAttached = (order: ModifiableOrder) => ({ is_ask: !!order.is_ask, trigger_status: order.trigger_status });

// Checks the order dialogs run before sending a size or an attached order's trigger.
import { OrderTriggerStatus } from '../orderModel/enums';

export function isZeroOrEmpty(value: unknown): boolean {
  const n = Number(value);
  return Number.isNaN(n) || n === 0 || (typeof value === 'string' && value.trim() === '');
}

interface MarketLimits {
  min_base_amount: number | string;
  min_quote_amount: number | string;
  order_quote_limit: number | string;
}

export const isBelowMinBase = (amount: number, market: MarketLimits) => amount < Number(market.min_base_amount);
export const isBelowMinQuote = (amount: number, market: MarketLimits) => amount < Number(market.min_quote_amount);
export const isAboveQuoteLimit = (amount: number, market: MarketLimits) => amount > Number(market.order_quote_limit);

interface SizedOrder {
  reduce_only: boolean | number;
  initial_base_amount: number;
}

/** A reduce-only order may keep a size above the position, but not grow past both. */
export function isReduceOnlyTooLarge(order: SizedOrder, newSize: number, position: { position: number } | null | undefined): boolean {
  return !!order.reduce_only && newSize > (position?.position ?? 0) && newSize > order.initial_base_amount;
}

/** No longer waiting for a trigger. */
export function isUntriggeredOrder(order: { trigger_status?: string | null }): boolean {
  return order.trigger_status === OrderTriggerStatus.Na;
}

interface AttachedOrder {
  is_ask: boolean;
  trigger_status?: string | null;
}

interface ParentOrder {
  type: string;
  status: string;
  price: number;
}

/** The parent rests on the book: its child fires on the parent's fill, so it is judged against that price. */
const restingParent = (parent: ParentOrder | null | undefined) => !!parent && parent.type === 'limit' && parent.status === 'open';

export function getTakeProfitPriceError(order: AttachedOrder, trigger: number, mark: number, parent?: ParentOrder | null): string | null {
  if (isUntriggeredOrder(order)) return null;
  const resting = restingParent(parent);
  if (order.is_ask) {
    if (resting) return trigger < parent!.price ? 'tp_price_above_limit_price' : null;
    return trigger < mark ? 'tp_trigger_price_above_mark_price' : null;
  }
  if (resting) return trigger > parent!.price ? 'tp_price_below_limit_price' : null;
  return trigger > mark ? 'tp_trigger_price_below_mark_price' : null;
}

export function getStopLossPriceError(order: AttachedOrder, trigger: number, mark: number, parent?: ParentOrder | null): string | null {
  if (isUntriggeredOrder(order)) return null;
  const resting = restingParent(parent);
  if (order.is_ask) {
    if (resting) return trigger > parent!.price ? 'stop_price_below_limit_price' : null;
    return trigger > mark ? 'sl_trigger_price_below_mark_price' : null;
  }
  if (resting) return trigger < parent!.price ? 'stop_price_above_limit_price' : null;
  return trigger < mark ? 'sl_trigger_price_above_mark_price' : null;
}

/** A warning, not a block. */
export function getStopLossLiqPriceError(
  order: AttachedOrder,
  trigger: number,
  liquidationPrice: number | null | undefined,
): string | null {
  if (isUntriggeredOrder(order) || liquidationPrice == null) return null;
  if (order.is_ask && trigger < liquidationPrice) return 'sl_trigger_price_below_liq_price';
  if (!order.is_ask && trigger > liquidationPrice) return 'sl_trigger_price_above_liq_price';
  return null;
}

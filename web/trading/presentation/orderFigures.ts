import { Dec } from '../decimal';
import { toExactDecimal } from '../orderModel/scaledInteger';
import type { OrderRecord } from './types';

const NO_PRICE_TYPES = new Set(['market', 'liquidation', 'twap-sub']);

/** The price column of an order; null where an order has none to show. */
export function getOrderAveragePrice(
  order: Pick<OrderRecord, 'type' | 'price' | 'trigger_price' | 'filled_base_amount' | 'filled_quote_amount'>,
): number | null {
  if (NO_PRICE_TYPES.has(order.type)) return null;
  if (order.type === 'twap') return order.filled_base_amount ? order.filled_quote_amount / order.filled_base_amount : null;
  if (order.type === 'stop-loss' || order.type === 'take-profit') return order.trigger_price;
  return order.price;
}

/** @public */
export const getOrderDisplayPrice = getOrderAveragePrice;

export function getOrderDisplaySize(
  order: Pick<OrderRecord, 'initial_base_amount' | 'trigger_status'>,
  position?: { position: number } | null,
  parent?: Pick<OrderRecord, 'initial_base_amount'> | null,
): number {
  if (order.initial_base_amount) return order.initial_base_amount;
  if (order.trigger_status === 'mark-price' && position) return position.position ?? 0;
  return parent?.initial_base_amount ?? 0;
}

export interface TwapProgress {
  orderCount: number;
  filledOrderCount: number;
  remainingOrderCount: number;
}

const TWAP_SLOT_S = 30;

/** Sub-orders run every 30 s; counts come from whole size units, not float division. */
export function computeTwapProgress(
  order: Pick<OrderRecord, 'order_expiry' | 'created_at' | 'initial_base_amount' | 'filled_base_amount'>,
  sizeDecimals: number,
): TwapProgress {
  const slots = Math.floor((order.order_expiry / 1000 - order.created_at) / TWAP_SLOT_S + 1);
  const unit = Dec.pow(10, sizeDecimals);
  const initial = toExactDecimal(order.initial_base_amount) ?? new Dec(0);
  const filled = toExactDecimal(order.filled_base_amount) ?? new Dec(0);
  const units = initial.times(unit).ceil().toNumber();
  const orderCount = Math.min(slots, Math.max(units, 1));
  // filled / (initial / count), kept exact
  const filledOrderCount = initial.isZero() ? 0 : filled.times(orderCount).div(initial).floor().toNumber();
  return { orderCount, filledOrderCount, remainingOrderCount: orderCount - filledOrderCount };
}

/** The next 30-second slot at or after now, from t. */
export function nextThirtySecondTick(t: number, now: number = Date.now()): number {
  if (t > now) return t;
  return t + Math.ceil((now - t) / 30_000) * 30_000;
}

export function getBookSideIndex(filter: string): number {
  if (filter === 'asks') return 1;
  if (filter === 'bids') return 0;
  return -1;
}

import type { OrderRecord, Translate } from './types';

const CANCELED_STATUSES = new Set([
  'canceled',
  'canceled-post-only',
  'canceled-reduce-only',
  'canceled-position-not-allowed',
  'canceled-margin-not-allowed',
  'canceled-too-much-slippage',
  'canceled-not-enough-liquidity',
  'canceled-self-trade',
  'canceled-oco',
  'canceled-child',
  'canceled-liquidation',
  'canceled-invalid-balance',
]);

/** Orders that wait for a time or a trigger while pending. */
const WAITING_TYPES = new Set(['twap', 'stop-loss', 'stop-loss-limit', 'take-profit', 'take-profit-limit']);

type StatusOrder = Pick<OrderRecord, 'status' | 'type' | 'filled_base_amount'>;

export function getOrderStatusKey(order: StatusOrder | null | undefined, t?: Translate): string {
  if (!order) return '';
  let key = '';
  if (CANCELED_STATUSES.has(order.status)) key = order.filled_base_amount > 0 ? 'partially_filled' : 'canceled';
  else if (order.status === 'canceled-expired') key = 'expired';
  else if (order.status === 'filled') key = 'filled';
  else if (order.status === 'open') key = 'open';
  else if (order.status === 'pending') key = WAITING_TYPES.has(order.type) ? 'open' : 'pending';
  return t && key ? t(key) : key;
}

const CANCEL_REASON_KEYS: Record<string, string> = {
  'canceled-post-only': 'post_only',
  'canceled-reduce-only': 'reduce_only',
  'canceled-self-trade': 'order_status_canceled_self_trade_description',
  'canceled-position-not-allowed': 'order_status_canceled_position_not_allowed_description',
  'canceled-margin-not-allowed': 'order_status_canceled_margin_not_allowed_description',
  'canceled-invalid-balance': 'order_status_canceled_invalid_balance_description',
  'canceled-too-much-slippage': 'order_status_canceled_too_much_slippage_description',
};

/** Key of the reason a canceled order gives; null for none. */
function getOrderStatusReasonKey(
  order: Pick<OrderRecord, 'status' | 'type' | 'is_ask' | 'time_in_force'> | null | undefined,
): string | null {
  if (!order) return null;
  if (order.status === 'canceled-not-enough-liquidity') {
    if (order.type === 'limit' && order.time_in_force === 'immediate-or-cancel') {
      return order.is_ask
        ? 'order_status_canceled_not_enough_liquidity_ioc_ask_description'
        : 'order_status_canceled_not_enough_liquidity_ioc_bid_description';
    }
    return 'order_status_canceled_not_enough_liquidity_description';
  }
  return CANCEL_REASON_KEYS[order.status] ?? null;
}

export function getOrderStatusText(
  order: Pick<OrderRecord, 'status' | 'type' | 'is_ask' | 'time_in_force'> | null | undefined,
  t?: Translate,
): string | null {
  const key = getOrderStatusReasonKey(order);
  return key && t ? t(key) : key;
}

export type OrderResultStatus = 'success' | 'fail' | 'pending';

/** Whether an order notification reads as a success. */
export function getOrderResultStatus({
  orderType,
  status,
  filledBaseAmount,
}: {
  orderType: string;
  status: string;
  filledBaseAmount: number;
}): OrderResultStatus {
  if (CANCELED_STATUSES.has(status) || status === 'canceled-expired') return filledBaseAmount > 0 ? 'success' : 'fail';
  if (status === 'filled' || status === 'open') return 'success';
  if (status === 'pending') return WAITING_TYPES.has(orderType) ? 'success' : 'pending';
  return 'pending';
}

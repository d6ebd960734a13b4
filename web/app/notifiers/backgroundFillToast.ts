import type { BackgroundFill, OrderLike } from './backgroundFills';

const TAKE_PROFIT = new Set(['take-profit', 'take-profit-limit']);
const STOP_LOSS = new Set(['stop-loss', 'stop-loss-limit']);

function attached(children: OrderLike[], kinds: Set<string>) {
  const child = children.find((c) => kinds.has(String(c.type)));
  if (!child) return undefined;
  const isLimit = String(child.type).endsWith('-limit');
  return { triggerPrice: String(child.trigger_price ?? ''), limitPrice: isLimit ? String(child.price ?? '') : null };
}

/** The order toast of a background fill: the filled size for a fill, the initial size for an expiry. */
export function backgroundFillToastProps({ marketId, order, children }: BackgroundFill) {
  const filled = order.status === 'filled';
  return {
    orderType: String(order.type ?? ''),
    size: Number(filled ? order.filled_base_amount : order.initial_base_amount) || 0,
    price: Number(order.price) || 0,
    isAsk: Boolean(order.is_ask),
    orderId: String(order.order_id ?? order.order_index),
    marketId: Number(order.market_index ?? marketId),
    takeProfit: attached(children, TAKE_PROFIT),
    stopLoss: attached(children, STOP_LOSS),
  };
}

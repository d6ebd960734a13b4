// What an open-order row shows beyond the order itself: its size when it has none of its own,
// the margin it holds, its trigger condition, and its own take-profit and stop-loss children.
import type { OrderRecord } from '../../../trading/presentation/types';

type Order = OrderRecord & { order_id: string; parent_order_id?: string | number; status?: string };
type PositionLike = { position: number | string; initial_margin_fraction?: number | string };
type MarketLike = { market_type?: string; default_initial_margin_fraction?: number };

const MARGINED = new Set(['limit', 'stop-loss-limit', 'take-profit-limit']);
const TAKE_PROFIT = new Set(['take-profit', 'take-profit-limit']);
const STOP_LOSS = new Set(['stop-loss', 'stop-loss-limit']);

/** Its own size; a position-tied trigger takes the position's, a child its parent's. */
export function displaySize(o: Order, position: PositionLike | undefined, parent: Order | undefined): number {
  if (o.initial_base_amount) return o.initial_base_amount;
  if (o.trigger_status === 'mark-price' && position && Number(position.position)) return Math.abs(Number(position.position));
  return parent?.initial_base_amount ?? 0;
}

/** Margin a resting perpetual order holds; none for spot, reduce-only and non-limit orders. */
export function orderMargin(o: Order, market: MarketLike, position: PositionLike | undefined): number | null {
  if (market.market_type === 'spot' || o.reduce_only || !MARGINED.has(o.type)) return null;
  const fraction = Number(position?.initial_margin_fraction) || Number(market.default_initial_margin_fraction) || 0;
  return (o.remaining_base_amount * o.price * fraction) / 10_000;
}

export interface TriggerCondition {
  key: 'triggered' | 'price_below_trigger_price' | 'price_above_trigger_price';
  triggerPrice?: number;
}

/** A stop sells below and buys above its trigger; a take-profit the other way. */
export function triggerCondition(o: Order): TriggerCondition | null {
  if ((o.type === 'stop-loss-limit' || o.type === 'take-profit-limit') && o.status === 'open') return { key: 'triggered' };
  const stop = STOP_LOSS.has(o.type);
  if (!stop && !TAKE_PROFIT.has(o.type)) return null;
  const below = stop === Boolean(o.is_ask);
  return { key: below ? 'price_below_trigger_price' : 'price_above_trigger_price', triggerPrice: o.trigger_price };
}

export interface ChildSlTp {
  tp?: Order;
  sl?: Order;
}

/** Each parent's active take-profit and stop-loss children, by parent order id. */
export function childSlTpByParent(orders: readonly Order[]): Map<string, ChildSlTp> {
  const out = new Map<string, ChildSlTp>();
  for (const o of orders) {
    const parent = o.parent_order_id;
    if (parent === undefined || parent === null || String(parent) === '0' || String(parent) === '') continue;
    const kind = TAKE_PROFIT.has(o.type) ? 'tp' : STOP_LOSS.has(o.type) ? 'sl' : null;
    if (!kind) continue;
    const entry = out.get(String(parent)) ?? {};
    entry[kind] ??= o;
    out.set(String(parent), entry);
  }
  return out;
}

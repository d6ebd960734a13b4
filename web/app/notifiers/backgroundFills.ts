export interface OrderLike {
  order_id?: string | number | null;
  order_index?: string | number | null;
  status?: string;
  updated_at?: number | string | null;
  parent_order_id?: string | number | null;
  type?: string;
  [field: string]: unknown;
}
export type OrdersByMarket = Record<string, OrderLike[] | undefined>;

export interface BackgroundFill {
  marketId: string;
  order: OrderLike;
  children: OrderLike[];
}

const NOTIFIED_STATUSES = new Set(['filled', 'canceled-expired']);

/**
 * The exchange's `updated_at` is read in seconds; a value in milliseconds (or microseconds)
 * is scaled down so older orders never pass for new ones.
 */
export function toSeconds(value: unknown): number {
  const n = Number(value);
  if (!Number.isFinite(n)) return NaN;
  if (n > 1e14) return n / 1e6;
  if (n > 1e11) return n / 1e3;
  return n;
}

const orderId = (o: OrderLike) => o.order_id ?? o.order_index ?? null;

/**
 * Orders that became filled or expired after the watermark, with their take-profit and stop-loss
 * children; the next watermark is the latest update seen among all orders.
 */
export function findBackgroundFills(
  inactive: OrdersByMarket,
  active: OrdersByMarket,
  watermark: number,
): { fills: BackgroundFill[]; watermark: number } {
  let next = watermark;
  const fills: BackgroundFill[] = [];
  for (const [marketId, orders] of Object.entries(inactive)) {
    for (const order of orders ?? []) {
      const updated = toSeconds(order.updated_at);
      if (Number.isFinite(updated) && updated > next) next = updated;
      const id = orderId(order);
      if (id === null || !(updated > watermark) || !NOTIFIED_STATUSES.has(String(order.status))) continue;
      const children = (active[marketId] ?? []).filter((c) => c.parent_order_id != null && String(c.parent_order_id) === String(id));
      fills.push({ marketId, order, children });
    }
  }
  return { fills, watermark: next };
}

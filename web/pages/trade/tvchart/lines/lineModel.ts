// What the account's lines on a candle chart show: which orders, at which price, how much, which text.
// Both candle charts draw from this one model.
import { formatCurrency } from '../../../../core/format/numberFormat';
import { OrderTriggerStatus } from '../../../../trading/orderModel/enums';

export interface LineOrder {
  order_id?: string | number;
  type: string;
  status: string;
  trigger_status?: string | null;
  is_ask: boolean;
  price: number;
  trigger_price: number;
  initial_base_amount: number;
  remaining_base_amount: number;
  parent_order_id?: string | number | null;
  market_index?: number;
  reduce_only?: boolean;
}

export interface LinePosition {
  position: number;
  sign: number;
  avg_entry_price: number;
}

const SHOWN_TYPES = new Set(['limit', 'stop-loss', 'stop-loss-limit', 'take-profit', 'take-profit-limit']);
const SHOWN_STATUSES = new Set(['pending', 'in-progress', 'open']);

const isStopLossKind = (type: string) => type === 'stop-loss' || type === 'stop-loss-limit';
const isTakeProfitKind = (type: string) => type === 'take-profit' || type === 'take-profit-limit';

export const shownOrders = <T extends LineOrder>(orders: readonly T[]): T[] =>
  orders.filter((o) => SHOWN_TYPES.has(o.type) && SHOWN_STATUSES.has(o.status));

/** Rests on the book at its own price: a limit order, or a triggered stop/take-profit limit. */
export const isLimitPriced = (o: LineOrder) =>
  o.type === 'limit' || ((o.type === 'stop-loss-limit' || o.type === 'take-profit-limit') && o.status === 'open');

export const linePrice = (o: LineOrder) => (isLimitPriced(o) ? o.price : o.trigger_price);

const parentOf = (o: LineOrder, orders: readonly LineOrder[]) =>
  o.parent_order_id === undefined || o.parent_order_id === null
    ? undefined
    : orders.find((p) => String(p.order_id) === String(o.parent_order_id));

/** A position tie follows the position; a child of a resting order takes its parent's size. */
export function lineQuantity(o: LineOrder, position: LinePosition | null | undefined, orders: readonly LineOrder[]): number {
  if (o.remaining_base_amount) return o.remaining_base_amount;
  if (o.trigger_status === OrderTriggerStatus.MarkPrice) return position?.position ?? 0;
  return parentOf(o, orders)?.remaining_base_amount ?? 0;
}

/** Profit (negative: loss) when this take-profit or stop-loss fires at its line price; null when unknown. */
export function getSlTpExpectedPnl(
  o: LineOrder,
  quantity: number,
  position: LinePosition | null | undefined,
  orders: readonly LineOrder[],
): number | null {
  const size = Math.abs(quantity);
  const trigger = linePrice(o);
  if (!size || !trigger) return null;
  let reference: number;
  let short: boolean;
  if (o.trigger_status === OrderTriggerStatus.ParentOrder) {
    const parent = parentOf(o, orders);
    if (!parent) return null;
    reference = parent.price;
    short = parent.is_ask;
  } else {
    if (!position?.avg_entry_price) return null;
    reference = position.avg_entry_price;
    short = position.sign === -1;
  }
  const pnl = short ? (reference - trigger) * size : (trigger - reference) * size;
  return Math.round(pnl * 100) / 100;
}

export interface LineTextContext {
  t: (key: string) => string;
  priceDecimals: number;
  hidePnl: boolean;
  isMobile: boolean;
}

/** "PnL $12.00", or null when there is no profit to show. */
export function profitText(o: LineOrder, pnl: number | null, c: Pick<LineTextContext, 't' | 'hidePnl'>): string | null {
  if (!(isStopLossKind(o.type) || isTakeProfitKind(o.type)) || pnl === null || pnl === 0) return null;
  return `${c.t('pnl')} ${c.hidePnl ? '***' : formatCurrency(pnl)}`;
}

/** The order's own text, without the profit prefix. */
export function orderLineLabel(o: LineOrder, c: Pick<LineTextContext, 't' | 'priceDecimals'>): string {
  if (isLimitPriced(o)) return `${c.t('limit')} ${o.price.toFixed(c.priceDecimals)}`;
  const stop = isStopLossKind(o.type);
  const sign = o.is_ask !== stop ? '>' : '<';
  return [c.t(stop ? 'sl' : 'tp'), c.t('price'), sign, o.trigger_price.toFixed(c.priceDecimals)].join(' ');
}

export function getOrderLineText(o: LineOrder, pnl: number | null, c: LineTextContext): string {
  const label = orderLineLabel(o, c);
  const profit = c.isMobile ? null : profitText(o, pnl, c);
  return profit ? `${profit} · ${label}` : label;
}

/** The limit price a trigger order keeps at the same percentage distance from its moved trigger. */
export function movedLimitPrice(o: LineOrder, newTrigger: number): number {
  if (!o.price || !o.trigger_price) return newTrigger;
  const pct = (Math.abs(o.price - o.trigger_price) / o.trigger_price) * 100;
  return o.is_ask ? newTrigger * (1 - pct / 100) : newTrigger * (1 + pct / 100);
}

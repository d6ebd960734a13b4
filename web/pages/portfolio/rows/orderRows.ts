// Rows of the open-orders table: the account's active orders, kept by the table filters.
import type { OrderRecord } from '../../../trading/presentation/types';
import type { SideFilter } from '../../../core/store/types';
import type { MarketLike } from './positionRows';
import { childSlTpByParent, displaySize, orderMargin, triggerCondition, type TriggerCondition } from './orderFigures';

export interface OrderFilters {
  marketId?: number;
  side: SideFilter;
  orderType: string;
  marketType: string;
}

export type MarketWithKind = MarketLike & { market_type?: string; default_initial_margin_fraction?: number };

export interface OrderRow {
  order: OrderRecord & { order_id: string; updated_at?: number };
  market: MarketWithKind;
  marketId: number;
  isLong: boolean;
  type: string;
  baseAmount: number;
  filled: number;
  price: number;
  updatedAt: number;
  /** None for spot, reduce-only and orders that rest without a limit. */
  margin: number | null;
  trigger: TriggerCondition | null;
  tpOrder?: OrderRecord;
  slOrder?: OrderRecord;
}

/** Label keys of the order types. */
export const ORDER_TYPE_KEYS: Record<string, string> = {
  market: 'market',
  limit: 'limit',
  'stop-loss': 'sl_market',
  'stop-loss-limit': 'sl_limit',
  'take-profit': 'tp_market',
  'take-profit-limit': 'tp_limit',
  twap: 'twap',
  'twap-sub': 'twap_sub',
  liquidation: 'liquidation',
};

const NO_PRICE = new Set(['market', 'liquidation', 'twap-sub']);
const TRIGGER_PRICED = new Set(['stop-loss', 'take-profit']);

/** The price an order shows: its trigger for market triggers, its average fill for a twap, else its limit. */
export function displayPrice(o: OrderRecord): number {
  if (NO_PRICE.has(o.type)) return 0;
  if (o.type === 'twap') return o.filled_base_amount ? o.filled_quote_amount / o.filled_base_amount : 0;
  if (TRIGGER_PRICED.has(o.type)) return o.trigger_price;
  return o.price;
}

/** What a row was built from besides its order and market, to tell when it can be handed back. */
export type OrderRowMemo = WeakMap<object, { row: OrderRow; position: unknown; parent: unknown }>;

/**
 * The open-orders rows. Given a `memo` kept between calls, an order whose record, market,
 * position, parent and children are the same objects as last time gets the same row back, so a
 * table keyed by order id redraws and re-sorts only the orders an update touched.
 */
export function filterActiveOrders(
  byMarket: Record<string, readonly OrderRecord[]>,
  markets: Record<string, MarketWithKind | undefined>,
  f: OrderFilters,
  positions: Record<string, { position: number | string; initial_margin_fraction?: number | string } | undefined> = {},
  memo?: OrderRowMemo,
): OrderRow[] {
  const ids = f.marketId === undefined ? Object.keys(byMarket) : [String(f.marketId)];
  const everyOrder = Object.values(byMarket).flat() as OrderRow['order'][];
  // Only child orders look up their parent: most tables never need the index.
  let byId: Map<string, OrderRow['order']> | undefined;
  const parentOf = (id: unknown) => (byId ??= new Map(everyOrder.map((o) => [String(o.order_id), o]))).get(String(id));
  const children = childSlTpByParent(everyOrder);
  const rows: OrderRow[] = [];
  for (const id of ids) {
    const market = markets[id];
    for (const o of byMarket[id] ?? []) {
      if (f.side === 'asks' && !o.is_ask) continue;
      if (f.side === 'bids' && o.is_ask) continue;
      if (f.orderType !== 'all' && o.type !== f.orderType) continue;
      if (f.marketType !== 'all' && (!market || (market.market_type ?? 'perp') !== f.marketType)) continue;
      if (!market) continue;
      const order = o as OrderRow['order'];
      const position = positions[id];
      const parent = order.parent_order_id ? parentOf(order.parent_order_id) : undefined;
      const own = children.get(String(order.order_id));
      const kept = memo?.get(order);
      if (
        kept &&
        kept.row.market === market &&
        kept.position === position &&
        kept.parent === parent &&
        kept.row.tpOrder === own?.tp &&
        kept.row.slOrder === own?.sl
      ) {
        rows.push(kept.row);
        continue;
      }
      const row: OrderRow = {
        order,
        market,
        marketId: Number(id),
        isLong: !o.is_ask,
        type: o.type,
        baseAmount: displaySize(order, position, parent),
        filled: o.filled_base_amount,
        price: displayPrice(o),
        updatedAt: order.updated_at ?? o.created_at,
        margin: orderMargin(order, market, position),
        trigger: triggerCondition(order),
        tpOrder: own?.tp,
        slOrder: own?.sl,
      };
      memo?.set(order, { row, position, parent });
      rows.push(row);
    }
  }
  return rows;
}

// Rows of the open-orders table: the account's active orders, kept by the table filters.
import type { OrderRecord } from '../../../trading/presentation/types';
import type { MarketLike, SideFilter } from './positionRows';

export interface OrderFilters {
  marketId?: number;
  side: SideFilter;
  orderType: string;
  marketType: string;
}

export type MarketWithKind = MarketLike & { market_type?: string };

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
}

/** Label keys of the order types. */
export const ORDER_TYPE_KEYS: Record<string, string> = {
  market: 'market', limit: 'limit', 'stop-loss': 'sl_market', 'stop-loss-limit': 'sl_limit', 'take-profit': 'tp_market',
  'take-profit-limit': 'tp_limit', twap: 'twap', 'twap-sub': 'twap_sub', liquidation: 'liquidation',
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

export function filterActiveOrders(
  byMarket: Record<string, readonly OrderRecord[]>,
  markets: Record<string, MarketWithKind | undefined>,
  f: OrderFilters,
): OrderRow[] {
  const ids = f.marketId === undefined ? Object.keys(byMarket) : [String(f.marketId)];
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
      rows.push({
        order,
        market,
        marketId: Number(id),
        isLong: !o.is_ask,
        type: o.type,
        baseAmount: o.initial_base_amount,
        filled: o.filled_base_amount,
        price: displayPrice(o),
        updatedAt: Number(order.updated_at ?? o.created_at),
      });
    }
  }
  return rows;
}

// Rows of the order-history table: the stream's finished orders, then the fetched ones it lacks.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store';
import type { ExchangeRecord, TableFilters } from '../../core/store/types';
import type { MarketScale } from '../../trading/referenceData/types';
import { getOrderAveragePrice, getOrderDisplaySize } from '../../trading/presentation/orderFigures';
import { getOrderTypeKey, getSideLabelKey } from '../../trading/presentation/orderTexts';
import type { OrderRecord } from '../../trading/presentation/types';

type Order = OrderRecord & ExchangeRecord & { updated_at?: number };
type Markets = Readonly<Record<string, MarketScale>>;

function liveFinishedOrders(inactive: Readonly<Record<string, Order[]>> | undefined, filters: TableFilters, markets: Markets): Order[] {
  const lists = filters.marketId === undefined ? Object.values(inactive ?? {}) : [inactive?.[filters.marketId] ?? []];
  return lists.flat().filter((o) => {
    if (filters.side === 'asks' && !o.is_ask) return false;
    if (filters.side === 'bids' && o.is_ask) return false;
    if (filters.marketType === 'spot' || filters.marketType === 'perp') {
      const market = markets[String(o.market_index)];
      if (!market || market.market_type !== filters.marketType) return false;
    }
    return true;
  });
}

/** Newest first; then market; then bids before asks, cheaper bids and dearer asks first. */
function compareOrderRows(a: Order, b: Order): number {
  return (
    Number(b.updated_at ?? 0) - Number(a.updated_at ?? 0) ||
    Number(a.market_index) - Number(b.market_index) ||
    Number(a.is_ask) - Number(b.is_ask) ||
    (a.is_ask ? b.price - a.price : a.price - b.price)
  );
}

export function joinOrderHistory(live: Order[], fetched: Order[]): Order[] {
  const known = new Set(live.map((o) => o.order_id));
  return [...live, ...fetched.filter((o) => !known.has(o.order_id))].sort(compareOrderRows);
}

function toOrderRow(order: Order, market: MarketScale | undefined, liveOrders: readonly Order[], t: (k: string) => string) {
  const parent = order.parent_order_id !== undefined ? liveOrders.find((o) => o.order_id === order.parent_order_id) : undefined;
  const baseAmount = getOrderDisplaySize(order, null, parent);
  return {
    market,
    type: t(getOrderTypeKey(order.type)),
    isLong: !order.is_ask,
    baseAmount,
    quoteAmount: baseAmount * order.price,
    filledBaseAmount: order.filled_base_amount,
    filledQuoteAmount: order.filled_quote_amount,
    sideDisplayText: t(getSideLabelKey({ isShort: order.is_ask, isSpot: market?.market_type === 'spot' })),
    time_in_force: order.time_in_force,
    price: getOrderAveragePrice(order),
    average: order.filled_base_amount ? order.filled_quote_amount / order.filled_base_amount : null,
    status: order.status,
    trigger_status: order.trigger_status,
    order,
  };
}

export function useOrderHistoryRows({ orderHistoryQuery }: { orderHistoryQuery: { data: ExchangeRecord[] } }) {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const account = useAppStore((s) => s.accounts[accountIndex]);
  const filters = useAppStore((s) => s.tableFilters);
  const perps = useAppStore((s) => s.perpsOrderBookMetas);
  const spot = useAppStore((s) => s.spotOrderBookMetas);
  return useMemo(() => {
    const markets: Markets = { ...perps, ...spot };
    const live = liveFinishedOrders(account?.inactiveOrders, filters, markets);
    const liveActive = Object.values(account?.activeOrders ?? {}).flat() as Order[];
    return joinOrderHistory(live, orderHistoryQuery.data as Order[]).map((o) =>
      toOrderRow(o, markets[String(o.market_index)], liveActive, t as (k: string) => string),
    );
  }, [account, filters, perps, spot, orderHistoryQuery.data, t]);
}

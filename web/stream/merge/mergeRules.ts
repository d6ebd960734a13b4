// How incoming stream records combine with what the store already holds.
import type { AccountState, IdMap, PoolShare } from '../../core/store/types';
import type { OrderBookState } from '../../core/store/slices/marketDataSlice';
import type { BookLevel } from '../../trading/orderBook/types';
import type { Position } from '../../trading/accountMath/types';
import type { OrderRecord, TradeRecord } from '../../trading/presentation/types';

const PUBLIC_TRADES_CAP = 100;
export const LIQUIDATION_TRADES_CAP = 100;
const FINISHED_ORDERS_CAP = 50;
const ACCOUNT_TRADES_CAP = 50;

/** Merge of two sorted sides; at equal prices the newer level wins. Linear in both lengths. */
function mergeBookSide(newer: readonly BookLevel[], older: readonly BookLevel[], ascending: boolean, dropZero: boolean): BookLevel[] {
  const out: BookLevel[] = [];
  const push = (l: BookLevel) => {
    if (!dropZero || l.size !== 0) out.push(l);
  };
  let i = 0;
  let j = 0;
  while (i < newer.length && j < older.length) {
    const a = newer[i];
    const b = older[j];
    if (a.price === b.price) {
      push(a);
      i++;
      j++;
    } else if (ascending ? a.price < b.price : a.price > b.price) {
      push(a);
      i++;
    } else {
      push(b);
      j++;
    }
  }
  while (i < newer.length) push(newer[i++]);
  while (j < older.length) push(older[j++]);
  return out;
}

export function mergeOrderBook(newer: Partial<OrderBookState>, older: Partial<OrderBookState>, keepZero: boolean): OrderBookState {
  return {
    asks: mergeBookSide(newer.asks ?? [], older.asks ?? [], true, !keepZero),
    bids: mergeBookSide(newer.bids ?? [], older.bids ?? [], false, !keepZero),
  };
}

const isPublicTrade = (t: TradeRecord) => t.type === 'trade' || t.type === 'liquidation';

export function mergePublicTrades(
  incoming: readonly TradeRecord[] | null | undefined,
  old: readonly TradeRecord[] | null | undefined,
): TradeRecord[] {
  return [...(incoming ?? []).filter(isPublicTrade), ...(old ?? [])].slice(0, PUBLIC_TRADES_CAP);
}

export function mergeLiquidationTrades(
  incoming: readonly TradeRecord[] | null | undefined,
  old: readonly TradeRecord[] | null | undefined,
): TradeRecord[] {
  return [...(incoming ?? []), ...(old ?? [])].slice(0, LIQUIDATION_TRADES_CAP);
}

const LIVE_STATUSES = new Set(['open', 'pending', 'in-progress']);
const isLiveOrder = (o: Pick<OrderRecord, 'status'>) => LIVE_STATUSES.has(o.status);

function firstOfEachId(orders: OrderRecord[]): OrderRecord[] {
  const seen = new Set<unknown>();
  return orders.filter((o) => (seen.has(o.order_id) ? false : (seen.add(o.order_id), true)));
}

/** Live and finished orders kept apart; an order that finished leaves the live list. */
export function mergeAccountOrders(entry: AccountState, ordersByMarket: IdMap<OrderRecord[]>): AccountState {
  const activeOrders = { ...(entry.activeOrders ?? {}) };
  const inactiveOrders = { ...(entry.inactiveOrders ?? {}) };
  for (const [market, incoming] of Object.entries(ordersByMarket)) {
    const live = incoming.filter(isLiveOrder);
    const finished = incoming.filter((o) => !isLiveOrder(o));
    const finishedIds = new Set(finished.map((o) => o.order_id));
    const notFinished = (o: OrderRecord) => !finishedIds.has(o.order_id);
    activeOrders[market] = firstOfEachId([...live.filter(notFinished), ...(activeOrders[market] ?? []).filter(notFinished)]);
    inactiveOrders[market] = firstOfEachId([...finished, ...(inactiveOrders[market] ?? [])]).slice(0, FINISHED_ORDERS_CAP);
  }
  return { ...entry, activeOrders, inactiveOrders };
}

export function mergeAccountTrades(entry: AccountState, tradesByMarket: IdMap<TradeRecord[]>): AccountState {
  const trades = { ...(entry.trades ?? {}) };
  let added = 0;
  for (const [market, incoming] of Object.entries(tradesByMarket)) {
    trades[market] = [...incoming, ...(trades[market] ?? [])].slice(0, ACCOUNT_TRADES_CAP);
    for (const t of incoming) added += Number(t.usd_amount) || 0;
  }
  return {
    ...entry,
    trades,
    dailyVolume: (entry.dailyVolume ?? 0) + added,
    weeklyVolume: (entry.weeklyVolume ?? 0) + added,
    monthlyVolume: (entry.monthlyVolume ?? 0) + added,
    totalVolume: (entry.totalVolume ?? 0) + added,
  };
}

/** Funding accumulators restart when a position closes or changes side. */
export function mergePositions(
  entry: AccountState,
  positionsByMarket: IdMap<Position>,
  fundingRound?: IdMap<number> | null,
  fundingDiscount?: IdMap<number> | null,
): AccountState {
  const positions = { ...(entry.positions ?? {}) };
  for (const [market, incoming] of Object.entries(positionsByMarket)) {
    const old = positions[market];
    if (incoming.position === 0 || (old !== undefined && incoming.sign !== old.sign)) {
      positions[market] = { ...incoming, total_funding_paid_out: 0, total_discount: 0 };
    } else {
      positions[market] = {
        ...old,
        ...incoming,
        total_funding_paid_out: old?.total_funding_paid_out ?? 0,
        total_discount: old?.total_discount ?? 0,
      };
    }
  }
  const addTo = (field: 'total_funding_paid_out' | 'total_discount', amounts?: IdMap<number> | null) => {
    for (const [market, amount] of Object.entries(amounts ?? {})) {
      const p = positions[market];
      if (p) positions[market] = { ...p, [field]: (p[field] ?? 0) + amount };
    }
  };
  addTo('total_funding_paid_out', fundingRound);
  addTo('total_discount', fundingDiscount);
  return { ...entry, positions };
}

export function mergePoolShares(entry: AccountState, incoming: readonly PoolShare[]): AccountState {
  const shares = [...(entry.shares ?? [])];
  for (const share of incoming) {
    const at = shares.findIndex((s) => s.public_pool_index === share.public_pool_index);
    if (at >= 0) {
      shares[at] = { ...shares[at], shares_amount: share.shares_amount, principal_amount: share.principal_amount };
    } else {
      shares.push(share);
    }
  }
  return { ...entry, shares: shares.filter((s) => Number(s.shares_amount) !== 0) };
}

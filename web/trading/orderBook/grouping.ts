import { scaleBookPrice } from './digits';
import type { BookLevel, BookMarket, OrderBook } from './types';

export interface GroupedLevel {
  price: number;
  size: number;
  quote: number;
  userOrderSize: number;
  userOrderPrice: number;
  totalBase: number;
  totalQuote: number;
  totalPercentageBase: number;
  totalPercentageQuote: number;
  progressBase: number;
  progressQuote: number;
}

export interface GroupedBook {
  asks: GroupedLevel[];
  bids: GroupedLevel[];
  /** The larger side's running total, base and quote: the 100 % of the total percentages. */
  maxTotalBase: number;
  maxTotalQuote: number;
}

/** The account's open order fields the book view needs. */
export interface BookUserOrder {
  is_ask: boolean;
  price: number;
  remaining_base_amount: number;
}

/** Asks move up to the step, bids down; never below one step. */
function groupPrice(scaled: number, step: number, isAsk: boolean): number {
  const grouped = isAsk ? Math.ceil(scaled / step) * step : Math.floor(scaled / step) * step;
  return Math.max(step, grouped);
}

function groupSide(
  levels: readonly BookLevel[],
  isAsk: boolean,
  market: BookMarket,
  step: number,
  rows: number,
  range: number | undefined,
): GroupedLevel[] {
  const out: GroupedLevel[] = [];
  if (levels.length === 0 || rows <= 0) return out;
  const limit = range === undefined ? undefined : isAsk ? levels[0].price * (1 + range) : levels[0].price * (1 - range);
  let current = -1;
  let row: GroupedLevel | undefined;
  for (const level of levels) {
    if (limit !== undefined && (isAsk ? level.price > limit : level.price < limit)) break;
    const g = groupPrice(scaleBookPrice(level.price, market.price_decimals), step, isAsk);
    if (g !== current) {
      if (out.length === rows) break;
      current = g;
      row = {
        price: g,
        size: 0,
        quote: 0,
        userOrderSize: 0,
        userOrderPrice: 0,
        totalBase: 0,
        totalQuote: 0,
        totalPercentageBase: 0,
        totalPercentageQuote: 0,
        progressBase: 0,
        progressQuote: 0,
      };
      out.push(row);
    }
    row!.size += level.size;
    row!.quote += level.size * level.price;
  }
  return out;
}

function attachUserOrders(rows: GroupedLevel[], orders: readonly BookUserOrder[], isAsk: boolean, market: BookMarket, step: number) {
  if (orders.length === 0 || rows.length === 0) return;
  const byPrice = new Map<number, GroupedLevel>();
  for (const row of rows) byPrice.set(row.price, row);
  for (const order of orders) {
    if (order.is_ask !== isAsk) continue;
    const row = byPrice.get(groupPrice(scaleBookPrice(order.price, market.price_decimals), step, isAsk));
    if (!row) continue;
    row.userOrderSize += order.remaining_base_amount;
    row.userOrderPrice += order.remaining_base_amount * order.price;
  }
}

function runTotals(rows: GroupedLevel[]) {
  let base = 0;
  let quote = 0;
  for (const row of rows) {
    base += row.size;
    quote += row.quote;
    row.totalBase = base;
    row.totalQuote = quote;
    row.progressBase = base > 0 ? (row.size / base) * 100 : 0;
    row.progressQuote = quote > 0 ? (row.quote / quote) * 100 : 0;
  }
}

/**
 * The book grouped to a price step (in ticks of 10^-price_decimals), at most `rows`
 * rows a side, with the account's orders attached and running totals from the best price.
 * `percentageRange` (a fraction) cuts each side that far from its best price.
 */
export function groupOrderBookLevels(
  book: OrderBook | null | undefined,
  market: BookMarket,
  step: number,
  userOrders: readonly BookUserOrder[],
  rows: number,
  percentageRange?: number,
): GroupedBook {
  const n = step > 0 ? step : 1;
  const asks = groupSide(book?.asks ?? [], true, market, n, rows, percentageRange);
  const bids = groupSide(book?.bids ?? [], false, market, n, rows, percentageRange);
  attachUserOrders(asks, userOrders, true, market, n);
  attachUserOrders(bids, userOrders, false, market, n);
  runTotals(asks);
  runTotals(bids);
  const maxBase = Math.max(asks.at(-1)?.totalBase ?? 0, bids.at(-1)?.totalBase ?? 0);
  const maxQuote = Math.max(asks.at(-1)?.totalQuote ?? 0, bids.at(-1)?.totalQuote ?? 0);
  const scale = 10 ** market.price_decimals;
  for (const row of [...asks, ...bids]) {
    row.totalPercentageBase = maxBase > 0 ? (row.totalBase / maxBase) * 100 : 0;
    row.totalPercentageQuote = maxQuote > 0 ? (row.totalQuote / maxQuote) * 100 : 0;
    row.price /= scale;
  }
  return { asks, bids, maxTotalBase: maxBase, maxTotalQuote: maxQuote };
}

import type { BookLevel, OrderBook } from './types';

export interface DepthSeries {
  prices: number[];
  bidsDepth: number[];
  /** Null where a price lies before the ask points. */
  asksDepth: (number | null)[];
  maxDepth: number;
  midPriceIndex?: number;
}

/** Cumulative sizes from the best price outwards, ending flat at the edge; rising prices. */
function curve(levels: readonly BookLevel[], keep: (price: number) => boolean, edge: number): { prices: number[]; sums: number[] } {
  const prices: number[] = [];
  const sums: number[] = [];
  let total = 0;
  for (const level of levels) {
    if (!keep(level.price)) continue;
    total += level.size;
    prices.push(level.price);
    sums.push(total);
  }
  if (prices.length === 0 || prices[prices.length - 1] !== edge) {
    prices.push(edge);
    sums.push(total);
  }
  return { prices, sums };
}

export function computeDepthSeries(book: OrderBook | null | undefined, mid: number): DepthSeries {
  const bids = (book?.bids ?? []).filter((l) => l.price >= 0.9 * mid);
  const asks = (book?.asks ?? []).filter((l) => l.price <= 1.1 * mid);
  const series: DepthSeries = { prices: [], bidsDepth: [], asksDepth: [], maxDepth: 0 };
  const hasBids = (book?.bids.length ?? 0) > 0;
  const hasAsks = (book?.asks.length ?? 0) > 0;

  const farAsk = asks.length ? asks[asks.length - 1].price : 0;
  const farBid = bids.length ? bids[bids.length - 1].price : 0;
  const halfWidth = Math.max(farAsk - mid, mid - farBid);

  if (hasBids && mid !== 0) {
    const low = mid - halfWidth;
    const c = curve(bids, (p) => p >= low, low);
    series.prices.push(...c.prices.reverse());
    series.bidsDepth.push(...c.sums.reverse());
  }
  if (mid !== 0 && hasBids && hasAsks) {
    series.midPriceIndex = series.prices.length;
    series.prices.push(mid);
  }
  if (hasAsks && mid !== 0) {
    const high = mid + halfWidth;
    const c = curve(asks, (p) => p <= high, high);
    series.asksDepth = new Array<number | null>(series.prices.length).fill(null);
    series.prices.push(...c.prices);
    series.asksDepth.push(...c.sums);
  }

  let askTotal = 0;
  let bidTotal = 0;
  for (const l of asks) askTotal += l.size;
  for (const l of bids) bidTotal += l.size;
  const max = Math.max(askTotal, bidTotal);
  series.maxDepth = max > 1 ? Math.ceil(max) : max;
  return series;
}

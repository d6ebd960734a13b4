import { OrderKind } from '../orderModel/enums';
import type { BookLevel, OrderBook } from './types';

/**
 * Price sent with a market order: the average of the levels within twice the
 * slippage of the best price, bounded by one slippage.
 */
export function computeMarketOrderPrice(maxSlippage: number, isAsk: boolean, levels: readonly BookLevel[]): number {
  if (levels.length === 0) return 0;
  const best = levels[0].price;
  const reach = isAsk ? best * (1 - (2 * maxSlippage) / 100) : best * (1 + (2 * maxSlippage) / 100);
  let base = 0;
  let quote = 0;
  for (const level of levels) {
    if (isAsk ? level.price < reach : level.price > reach) break;
    base += level.size;
    quote += level.size * level.price;
  }
  const average = base > 0 ? quote / base : best;
  return isAsk ? Math.max(best * (1 - maxSlippage / 100), average) : Math.min(best * (1 + maxSlippage / 100), average);
}

export function percentDifference(a: number, b: number): number {
  if (!a || !b) return 0;
  return (Math.abs(a - b) / b) * 100;
}

/** @public */
export function isAboveMaxSize(kind: OrderKind, slippage: number, maxSlippage: number): boolean {
  return kind === OrderKind.Market && slippage > maxSlippage;
}

export function isNotEnoughLiquidity(kind: OrderKind, isLoading: boolean, availableLiquidity: number, size: number): boolean {
  return !isLoading && kind === OrderKind.Market && availableLiquidity < size;
}

/** The price-protection warning; reference is the mark price, else the index price. */
export function isLimitPriceFarFromMark(isAsk: boolean, limitPrice: number, reference: number, bestPrice: number): boolean {
  return isAsk ? 0.95 * Math.max(reference, bestPrice) > limitPrice : 1.05 * Math.min(reference, bestPrice) < limitPrice;
}

export function computeBestPrices(book: OrderBook | null | undefined): { bestAskPrice: number; bestBidPrice: number } {
  return { bestAskPrice: book?.asks[0]?.price ?? 0, bestBidPrice: book?.bids[0]?.price ?? 0 };
}

export function computeMidPrice(book: OrderBook | null | undefined): number {
  const { bestAskPrice: ask, bestBidPrice: bid } = computeBestPrices(book);
  if (!ask && !bid) return 0;
  if (!ask) return bid;
  if (!bid) return ask;
  return (ask + bid) / 2;
}

export function computeSpread(book: OrderBook | null | undefined): number {
  const { bestAskPrice: ask, bestBidPrice: bid } = computeBestPrices(book);
  if (!ask || !bid) return 0;
  return Math.max(0, ask - bid);
}

export function computeSpreadPercentage(book: OrderBook | null | undefined): number {
  const spread = computeSpread(book);
  const ask = computeBestPrices(book).bestAskPrice;
  return spread && ask ? (spread / ask) * 100 : 0;
}

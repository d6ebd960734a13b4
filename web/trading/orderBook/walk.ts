import { OrderKind } from '../orderModel/enums';
import { floorToDecimals, floorToFixed, type Numeric } from '../orderModel/scaledInteger';
import { toFixedDigits } from './digits';
import type { BookLevel, BookMarket, MatchInfo, PinnedInput } from './types';

const DUST = 1e-12;

export function sumSizes(levels: readonly BookLevel[]): number {
  let total = 0;
  for (const level of levels) total += level.size;
  return total;
}

/**
 * Walks the taking side for a base size. baseAmount echoes the size asked for;
 * filledBaseAmount and isFilled tell what the book could actually give.
 */
export function walkOrderBook(market: BookMarket, size: Numeric, levels: readonly BookLevel[]): MatchInfo {
  const wanted = Number(size) || 0;
  let remaining = wanted;
  let base = 0;
  let quote = 0;
  for (const level of levels) {
    if (remaining < DUST) break;
    const take = Math.min(remaining, level.size);
    base += take;
    quote += take * level.price;
    remaining -= take;
  }
  return {
    estPrice: base > 0 ? quote / base : 0,
    baseAmount: String(size),
    quoteAmount: quote === 0 ? '' : toFixedDigits(quote, market.price_decimals),
    filledBaseAmount: base,
    isFilled: remaining < DUST,
  };
}

/** Walks the taking side spending a quote amount, in whole size units. */
export function walkOrderBookByQuote(market: BookMarket, quoteAmount: Numeric, levels: readonly BookLevel[]): MatchInfo {
  let remaining = Number(quoteAmount) || 0;
  let base = 0;
  let quote = 0;
  let stoppedInside = false;
  for (const level of levels) {
    const affordable = level.price > 0 ? floorToDecimals(remaining / level.price, market.size_decimals) : 0;
    const take = Math.min(affordable, level.size);
    base += take;
    quote += take * level.price;
    remaining -= take * level.price;
    if (take < level.size) {
      stoppedInside = true;
      break;
    }
  }
  return {
    estPrice: base > 0 ? quote / base : 0,
    baseAmount: base === 0 ? '' : floorToFixed(base, market.size_decimals),
    quoteAmount: String(quoteAmount),
    filledBaseAmount: base,
    isFilled: stoppedInside || remaining <= DUST,
  };
}

const EMPTY_MATCH = (estPrice: number): MatchInfo => ({ estPrice, baseAmount: '', quoteAmount: '', filledBaseAmount: 0, isFilled: false });

export function computeMarketMatch(
  market: BookMarket,
  pinned: PinnedInput,
  value: Numeric,
  levels: readonly BookLevel[],
  sliderMax: number,
): MatchInfo {
  if (pinned === 'quote') return walkOrderBookByQuote(market, value, levels);
  if (pinned === 'percentage') {
    const size = floorToFixed((sliderMax * (Number(value) || 0)) / 100, market.size_decimals);
    return walkOrderBook(market, size, levels);
  }
  return walkOrderBook(market, value, levels);
}

/** Amounts of an order at a fixed price (limit, stop, TWAP, scale). */
export function deriveOrderAmounts(pinned: PinnedInput, value: Numeric, sliderMax: number, price: number, market: BookMarket): MatchInfo {
  const n = Number(value) || 0;
  const matched = (baseAmount: string, quoteAmount: string): MatchInfo => ({
    estPrice: price,
    baseAmount,
    quoteAmount,
    filledBaseAmount: Number(baseAmount) || 0,
    isFilled: true,
  });
  if (pinned === 'percentage') {
    if (!sliderMax || !n || !price) return EMPTY_MATCH(0);
    const base = floorToFixed((sliderMax * n) / 100, market.size_decimals);
    return matched(base, toFixedDigits(Number(base) * price, market.price_decimals));
  }
  const text = String(value);
  if (pinned === 'quote') {
    return matched(!n || !price ? '' : floorToFixed(n / price, market.size_decimals), text);
  }
  return matched(text, !n || !price ? '' : toFixedDigits(n * price, market.price_decimals));
}

/** @public */
export function computeQuoteFromBase(amount: number, price: number, market: BookMarket): string {
  return toFixedDigits(amount * price, market.price_decimals);
}

export function computeBaseFromQuote(amount: number, price: number, market: BookMarket): string {
  return price ? floorToFixed(amount / price, market.size_decimals) : '';
}

export interface MatchInput {
  kind: OrderKind;
  pinned: PinnedInput;
  value: Numeric;
  limitPrice: number;
  midPrice: number;
  levels: readonly BookLevel[];
  market: BookMarket;
  scaleAveragePrice: number;
  sliderMax: number;
}

/** What the order in the form would get, priced the way its kind is priced. */
export function computeMatchInfo(input: MatchInput): MatchInfo {
  const { kind, pinned, value, market, sliderMax } = input;
  switch (kind) {
    case OrderKind.Market:
      return computeMarketMatch(market, pinned, value, input.levels, sliderMax);
    case OrderKind.Limit:
    case OrderKind.StopLossLimit:
    case OrderKind.TakeProfitLimit:
      return deriveOrderAmounts(pinned, value, sliderMax, input.limitPrice, market);
    case OrderKind.Scale:
      return deriveOrderAmounts(pinned, value, sliderMax, input.scaleAveragePrice, market);
    default:
      return deriveOrderAmounts(pinned, value, sliderMax, input.midPrice, market);
  }
}

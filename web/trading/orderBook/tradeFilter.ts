import { scaleBookPrice } from './digits';

/** Trades whose size, in units of 10^-size_decimals, is above the market's filter. */
export function filterTradesBySize<T extends { size: number }>(
  trades: readonly T[] | null | undefined,
  sizeDecimals: number,
  minScaledSize: number,
): T[] {
  if (!trades) return [];
  return trades.filter((t) => scaleBookPrice(t.size, sizeDecimals) > minScaledSize);
}

// The ladder of limit orders behind a scale order.
import { toScaledInteger } from '../orderModel/scaledInteger';

export interface ScaleRung {
  price: number;
  size: number;
}

export interface ScaledRung {
  baseAmount: number;
  price: number;
}

const MIN_SCALE_SKEW = 0.01;
const MAX_SCALE_SKEW = 100;

/** count prices from start to end in equal steps. */
export function scalePriceLadder(start: number, end: number, count: number): number[] {
  if (!start || !end || !(count >= 2)) return [];
  const step = (end - start) / (count - 1);
  return Array.from({ length: count }, (_, k) => (k === count - 1 ? end : start + k * step));
}

/** Linear weights summing to 1, the last `skew` times the first. */
export function scaleSizeWeights(count: number, skew: number): number[] {
  if (!(skew >= MIN_SCALE_SKEW) || skew > MAX_SCALE_SKEW || !(count >= 2)) return [];
  const w0 = 2 / (count * (1 + skew));
  const d = (w0 * skew - w0) / (count - 1);
  return Array.from({ length: count }, (_, k) => w0 + k * d);
}

export function weightedAveragePrice(prices: readonly number[], weights: readonly number[]): number {
  if (prices.length < 2 || weights.length < 2) return 0;
  let sum = 0;
  let total = 0;
  prices.forEach((p, k) => {
    sum += p * (weights[k] ?? 0);
    total += weights[k] ?? 0;
  });
  return total ? sum / total : 0;
}

/** Rungs by price rising for a sell, falling for a buy. */
export function buildScaleOrders(totalSize: number, prices: readonly number[], weights: readonly number[], isAsk: boolean): ScaleRung[] {
  const rungs = prices.map((price, k) => ({ price, size: totalSize * (weights[k] ?? 0) }));
  return rungs.sort((a, b) => (isAsk ? a.price - b.price : b.price - a.price));
}

/**
 * Rungs in scaled integers. The units lost to flooring go one each to rungs 1..r (never
 * the first). Scaling lifts each rung by a tenth of a unit, so the rungs can overshoot
 * (0.99 in ten rungs of 0.099 scales to 10 each): units then come off the last rungs, and
 * the ladder never sends more than the order size.
 */
export function roundScaleSizes(
  rungs: readonly ScaleRung[],
  totalSize: number | string,
  market: { size_decimals: number; price_decimals: number },
): ScaledRung[] {
  const out = rungs.map((r) => ({
    baseAmount: Math.max(0, toScaledInteger(r.size, market.size_decimals) || 0),
    price: toScaledInteger(r.price, market.price_decimals),
  }));
  const total = toScaledInteger(totalSize, market.size_decimals) || 0;
  let remainder = total - out.reduce((s, r) => s + r.baseAmount, 0);
  for (let k = 1; k < out.length && remainder > 0; k++, remainder--) out[k].baseAmount += 1;
  for (let k = out.length - 1; k >= 0 && remainder < 0; k--) {
    const take = Math.min(out[k].baseAmount, -remainder);
    out[k].baseAmount -= take;
    remainder += take;
  }
  return out;
}

/** Premium accounts may ladder 30 rungs, others 20. */
export function scaleMaxOrderCount(userTier: string | null | undefined): number {
  return userTier === 'premium' ? 30 : 20;
}

export function isScaleValid(
  rungs: readonly ScaleRung[],
  market: { min_base_amount: number | string; min_quote_amount: number | string },
): boolean {
  const minBase = Number(market.min_base_amount);
  const minQuote = Number(market.min_quote_amount);
  return rungs.every((r) => r.size >= minBase && r.size * r.price >= minQuote);
}

import { toExactDecimal, type Numeric } from '../orderModel/scaledInteger';

/** Text with exactly d digits, rounded half up; empty for a non-number. */
export function toFixedDigits(value: Numeric, decimals: number): string {
  const exact = toExactDecimal(value);
  return exact && exact.isFinite() ? exact.toFixed(decimals) : '';
}

/**
 * A book price as an integer count of ticks. Book prices sit on the tick grid, so the
 * nearest integer is taken when the product is within binary error of it; otherwise
 * the value is floored like any scaled integer. A float path: it runs per level.
 */
export function scaleBookPrice(price: number, decimals: number): number {
  const x = price * 10 ** decimals;
  const nearest = Math.round(x);
  return Math.abs(x - nearest) <= 1e-9 * Math.max(1, Math.abs(x)) ? nearest : Math.floor(x);
}

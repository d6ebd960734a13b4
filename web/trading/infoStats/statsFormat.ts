// Number texts of the statistics page that the shared currency format does not cover.
import { floorToFixed } from '../orderModel/scaledInteger';

const fixed2 = (v: number) => v.toFixed(2);

/** QRN amounts: millions and thousands with 2 decimals; `truncate` floors instead of rounding. */
export function formatTokenAmount(value: number, truncate = false): string {
  const two = (v: number) => (truncate ? floorToFixed(v, 2) : fixed2(v));
  if (value >= 1_000_000) return `${two(value / 1_000_000)}M QRN`;
  if (value >= 1_000) return `${two(value / 1_000)}K QRN`;
  return `${two(value)} QRN`;
}

export function formatCount(value: number): string {
  if (value >= 1_000_000) return `${fixed2(value / 1_000_000)}M`;
  if (value >= 1_000) return `${fixed2(value / 1_000)}K`;
  return String(value);
}

export function formatAxisValue(value: number): string {
  if (value >= 1e9) return `${(value / 1e9).toFixed(1)}B`;
  if (value >= 1e6) return `${(value / 1e6).toFixed(1)}M`;
  if (value >= 1e3) return `${(value / 1e3).toFixed(0)}K`;
  return String(value);
}

export function formatTpsAxis(value: number): string {
  if (value >= 1000) return `${(value / 1000).toFixed(1)}K`;
  if (value >= 0.01) return value.toFixed(2);
  return value.toFixed(3);
}

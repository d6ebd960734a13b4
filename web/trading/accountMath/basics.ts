import { floorToDecimals } from '../orderModel/scaledInteger';
import type { Position } from './types';

const MARGIN_SCALE = 10_000;

export const marginFractionToRatio = (fraction: number) => fraction / MARGIN_SCALE;
export const marginFractionToLeverage = (fraction: number) => MARGIN_SCALE / fraction;
/** A leverage chosen in the leverage dialog back to the fraction that is sent.
 * @public
 */
export const marginFractionToMaxLeverage = (leverage: number) => MARGIN_SCALE / leverage;
/** @public */
export const toPercent = (ratio: number) => 100 * ratio;

export function marginRequirement(size: number, price: number, fraction: number): number {
  return (size * price * fraction) / MARGIN_SCALE;
}

export function unrealizedPnl(position: Pick<Position, 'position' | 'avg_entry_price' | 'sign'>, price: number): number {
  return position.position * (price - position.avg_entry_price) * position.sign;
}

/** @public */
export function computeReturnOnMargin(position: Position, price: number): number {
  return unrealizedPnl(position, price) / marginRequirement(position.position, position.avg_entry_price, position.initial_margin_fraction);
}

/** Leverage of one position; +infinity when the margin is gone.
 * @public
 */
export function safeRatio(size: number, price: number, margin: number): number {
  return margin <= 0 ? Number.POSITIVE_INFINITY : (size * price) / margin;
}

export function computeRemovableMargin(position: Position, mark: number): number {
  const locked = marginRequirement(position.position, position.avg_entry_price, position.initial_margin_fraction);
  return Math.max(0, position.allocated_margin - locked + Math.min(0, unrealizedPnl(position, mark)));
}

export function addRounded(a: number | null | undefined, b: number | null | undefined): number | null {
  if (a === null || a === undefined || b === null || b === undefined) return null;
  return floorToDecimals(a + b, 2);
}

/** Division by a loan-to-value of 0 is unbounded in the numerator's direction. */
export function divideByLtv(value: number, ltv: number): number {
  if (ltv !== 0) return value / ltv;
  return value > 0 ? Number.POSITIVE_INFINITY : value < 0 ? Number.NEGATIVE_INFINITY : 0;
}

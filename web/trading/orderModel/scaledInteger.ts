import Decimal from 'decimal.js';
import { Dec } from '../decimal';

// Bounds the signer accepts.
const MAX_SCALED_PRICE = 2 ** 32 - 1;
export const MIN_SCALED_PRICE = 1;
const MAX_SCALED_SIZE = 2 ** 48 - 1;

export type Numeric = number | string;

/** The exact decimal a value stands for: text as typed, a number by its shortest form. */
export function toExactDecimal(value: Numeric | null | undefined): Decimal | null {
  if (value === null || value === undefined) return null;
  if (typeof value === 'number') return Number.isFinite(value) ? new Dec(value) : null;
  const text = value.trim();
  if (text === '') return new Dec(0);
  try {
    return new Dec(text);
  } catch {
    return null;
  }
}

// Relative size of binary error a computed number may carry (about four ulps).
const BINARY_NOISE = 8.9e-16;

/**
 * A value rounded to d decimals in the given direction. A computed number within binary
 * error of a d-decimal value is taken as that value (0.7 * 3 = 2.0999999999999996 is
 * 2.1, where flooring the binary value as it stands would lose a unit); anything further
 * away is rounded as asked, so 1.0095 floors to 1.00 and never climbs to 1.01. Text is
 * exact and never snapped.
 */
function roundExact(value: Numeric, decimals: number, mode: Decimal.Rounding): Decimal | null {
  const exact = toExactDecimal(value);
  if (!exact || !exact.isFinite()) return null;
  if (typeof value === 'number') {
    const nearest = exact.toDecimalPlaces(decimals, Decimal.ROUND_HALF_UP);
    if (exact.minus(nearest).abs().lte(exact.abs().times(BINARY_NOISE))) return nearest;
  }
  return exact.toDecimalPlaces(decimals, mode);
}

/**
 * The integer the chain stores for a value at d decimals: floor((value + 0.1 x 10^-d) x 10^d), in
 * exact decimal arithmetic. The added tenth of a unit absorbs binary error (0.3 at 1 decimal is 3,
 * not 2); a value with more digits than d may thus climb one unit ("1.0095" at 2 decimals is 101).
 * Empty text is 0; null when not a number.
 */
export function toScaledBigInt(value: Numeric, decimals: number): bigint | null {
  const exact = toExactDecimal(value);
  if (!exact || !exact.isFinite()) return null;
  const lifted = exact.plus(Dec.pow(10, -decimals).div(10)).toDecimalPlaces(decimals, Decimal.ROUND_FLOOR);
  return BigInt(lifted.times(Dec.pow(10, decimals)).toFixed(0));
}

/** toScaledBigInt as a number; NaN when the value is not a number. */
export function toScaledInteger(value: Numeric, decimals: number): number {
  const scaled = toScaledBigInt(value, decimals);
  return scaled === null ? Number.NaN : Number(scaled);
}

/**
 * The exact floor of value x 10^d, for an amount computed from the bound it must not pass (all of
 * a balance, 100 % of a maximum): the added tenth of toScaledInteger could lift it one unit past
 * the bound, which the exchange refuses. A number within binary error of a d-decimal value counts
 * as that value, as in floorToDecimals.
 */
export function floorToScaledBigInt(value: Numeric, decimals: number): bigint | null {
  const floored = roundExact(value, decimals, Decimal.ROUND_FLOOR);
  return floored === null ? null : BigInt(floored.times(Dec.pow(10, decimals)).toFixed(0));
}

export function floorToScaledInteger(value: Numeric, decimals: number): number {
  const scaled = floorToScaledBigInt(value, decimals);
  return scaled === null ? Number.NaN : Number(scaled);
}

export function fromScaledInteger(value: number | bigint | string, decimals: number): number {
  return new Dec(value.toString()).div(Dec.pow(10, decimals)).toNumber();
}

/** Whether a price fits the signer's 32-bit field. A value that is not a number passes (the input sanitiser stops those). */
export function fitsUint32(value: Numeric, decimals: number): boolean {
  const scaled = toScaledBigInt(value, decimals);
  return scaled === null || scaled <= BigInt(MAX_SCALED_PRICE);
}

/** Whether a size or quote amount fits the signer's 48-bit field. */
export function fitsUint48(value: Numeric, decimals: number): boolean {
  const scaled = toScaledBigInt(value, decimals);
  return scaled === null || scaled <= BigInt(MAX_SCALED_SIZE);
}

class ScaledRangeError extends RangeError {
  constructor(what: string, value: number) {
    super(`${what} ${value} is outside the signer's range`);
    this.name = 'ScaledRangeError';
  }
}

/** A scaled price ready for signing, or an error: never a wrapped number. */
export function checkScaledPrice(price: number): number {
  if (!Number.isInteger(price) || price < MIN_SCALED_PRICE || price > MAX_SCALED_PRICE) {
    throw new ScaledRangeError('price', price);
  }
  return price;
}

/** A scaled size or amount ready for signing (0 allowed: attached orders carry none). */
export function checkScaledSize(size: number): number {
  if (!Number.isInteger(size) || size < 0 || size > MAX_SCALED_SIZE) {
    throw new ScaledRangeError('size', size);
  }
  return size;
}

export function floorToDecimals(value: Numeric, decimals: number): number {
  return roundExact(value, decimals, Decimal.ROUND_FLOOR)?.toNumber() ?? Number.NaN;
}

export function ceilToDecimals(value: Numeric, decimals: number): number {
  return roundExact(value, decimals, Decimal.ROUND_CEIL)?.toNumber() ?? Number.NaN;
}

/** Floored text with exactly d digits after the point. */
export function floorToFixed(value: Numeric, decimals: number): string {
  return roundExact(value, decimals, Decimal.ROUND_FLOOR)?.toFixed(decimals) ?? '';
}

/** The scaled integer as decimal text, for amounts that may pass 2^53 on their way to the signer. */
export function toScaledDecimalString(value: Numeric, decimals: number): string | null {
  return toScaledBigInt(value, decimals)?.toString() ?? null;
}

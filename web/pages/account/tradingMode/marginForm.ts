// Bounds and figures of the margined-amount form for one asset; pure, so the checks are testable.
import Decimal from 'decimal.js';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';

export interface MarginFormInput {
  balance: number; // what can still be margined
  marginBalance: number; // what is margined now
  transferable: number; // what may leave the margin
  userCap: number;
  globalCap: number;
  totalSupplied: number | null; // null without statistics
}

/** Upper and lower bounds of the new margined amount, in decimals so Max and Min land on them exactly. */
export function marginBounds(b: MarginFormInput): { upper: number; lower: number } {
  const margined = new Decimal(b.marginBalance);
  const globalLeft = new Decimal(b.globalCap).minus(b.totalSupplied ?? 0);
  const add = Decimal.max(0, Decimal.min(b.balance, globalLeft, new Decimal(b.userCap).minus(margined)));
  return { upper: margined.plus(add).toNumber(), lower: margined.minus(b.transferable).toNumber() };
}

/**
 * What Max and Min fill, at the asset's decimals: the upper bound rounded down and the lower bound
 * (never below 0) rounded up, so either lies inside the bounds and can be confirmed.
 */
export function boundTexts(b: { upper: number; lower: number }, decimals: number): { max: string; min: string } {
  return {
    max: floorToFixed(b.upper, decimals),
    min: Decimal.max(0, b.lower).toFixed(decimals, Decimal.ROUND_CEIL),
  };
}

/** Positive: margin released to spot; negative: margin added from spot. Exact in decimals. */
export function marginChange(marginBalance: number, next: string | number): number {
  return new Decimal(marginBalance).minus(new Decimal(next || 0)).toNumber();
}

export function canConfirm(b: MarginFormInput, next: string): boolean {
  if (next.trim() === '' || !Number.isFinite(Number(next))) return false;
  const value = Number(next);
  const { upper, lower } = marginBounds(b);
  return value !== b.marginBalance && value <= upper && value >= lower;
}

/** Cross account value after the change: the asset counts at its index price times its loan-to-value. */
export function portfolioMarginAfter(value: number | null, change: number, indexPrice: number | null, ltv: number): number | null {
  if (value == null || indexPrice == null) return null;
  return value - change * indexPrice * ltv;
}

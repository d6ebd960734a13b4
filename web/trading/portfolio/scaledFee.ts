// Fees as the exchange computes them: notional and rate each floored to 6 decimals, their product
// scaled down by 10^12. The product passes 2^53 for large trades, so it is taken in BigInt.
import { floorToScaledBigInt } from '../orderModel/scaledInteger';

const SCALE = 10n ** 12n;

export function scaledProductFee(notional: number | string, rate: number | string): number {
  const a = floorToScaledBigInt(notional, 6);
  const b = floorToScaledBigInt(rate, 6);
  if (a === null || b === null) return 0;
  const product = a * b;
  const whole = product / SCALE;
  const rest = product % SCALE;
  return Number(whole) + Number(rest) / 1e12;
}

import { Dec } from '../decimal';
import { toScaledBigInt, type Numeric } from '../orderModel/scaledInteger';

/**
 * Fee of a fee-credit lease in the asset's smallest units, on a 360-day year:
 * floor(S x round(rate x 100) x days / (360 x 10,000)). Exact for any size.
 */
export function computeLeaseFee(amount: Numeric, durationDays: number, annualRatePercent: number, decimals: number): bigint {
  const scaled = toScaledBigInt(amount, decimals);
  if (scaled === null || !Number.isFinite(durationDays) || !Number.isFinite(annualRatePercent)) return 0n;
  const basisPoints = Math.round(annualRatePercent * 100);
  const fee = new Dec(scaled.toString())
    .times(basisPoints)
    .times(durationDays)
    .div(360 * 10_000)
    .floor();
  return BigInt(fee.toFixed(0));
}

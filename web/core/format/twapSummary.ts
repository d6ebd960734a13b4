import { toScaledInteger } from '../../trading/orderModel/scaledInteger';
import { TWAP_FREQUENCY_SECONDS } from '../../trading/orderModel/twap';

export interface TwapSummary {
  orderCount: number;
  runtimeText: string;
  sizePerSuborder: number;
}

/** Slices every 30 s over the running time, never more slices than size units. */
export function computeTwapSummary(runtimeHours: string, runtimeMinutes: string, baseAmount: number, sizeDecimals: number): TwapSummary {
  const seconds = (Number(runtimeMinutes) || 0) * 60 + (Number(runtimeHours) || 0) * 3600;
  const units = toScaledInteger(baseAmount, sizeDecimals);
  const bySeconds = Math.floor(seconds / TWAP_FREQUENCY_SECONDS) + 1;
  const orderCount = Math.max(Math.min(bySeconds, Number.isFinite(units) ? units : bySeconds), 1);
  const shown = (orderCount - 1) * TWAP_FREQUENCY_SECONDS;
  const h = Math.floor(shown / 3600);
  const m = Math.floor((shown % 3600) / 60);
  const s = shown % 60;
  const runtimeText = `${h > 0 ? `${h}h` : ''}${m}m${s > 0 ? `${s}s` : ''}`;
  return { orderCount, runtimeText, sizePerSuborder: baseAmount / orderCount };
}

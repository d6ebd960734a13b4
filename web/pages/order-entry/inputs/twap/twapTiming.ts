// The TWAP running time boxes and the summary the exchange's 30-second slicing gives.
import { TWAP_FREQUENCY_SECONDS } from '../../../../trading/orderModel/twap';

const MAX_HOURS = 24;

/** Hours text; 24 or more pins 24 hours and empties the minutes. */
export function nextRunningTime(
  field: 'hours' | 'minutes',
  text: string,
  current: { hours: string; minutes: string },
): { hours: string; minutes: string } | null {
  if (!/^\d*$/.test(text)) return null;
  if (field === 'hours') {
    if (text !== '' && Number(text) >= MAX_HOURS) return { hours: String(MAX_HOURS), minutes: '' };
    return { ...current, hours: text };
  }
  if (Number(current.hours) >= MAX_HOURS) return null;
  return { ...current, minutes: text !== '' && Number(text) > 59 ? '59' : text };
}

export const runningSeconds = (hours: string, minutes: string) => (Number(hours) || 0) * 3600 + (Number(minutes) || 0) * 60;

export interface TwapSummary {
  frequency: number;
  orders: number;
  runtimeSeconds: number;
  sizePerSuborder: number;
}

/** One slice per 30 s plus the first, never more slices than the size has smallest units. */
export function twapSummary(seconds: number, size: number, sizeDecimals: number): TwapSummary {
  const units = Math.floor(size * 10 ** sizeDecimals + 1e-9);
  const orders = Math.max(Math.min(Math.floor(seconds / TWAP_FREQUENCY_SECONDS) + 1, units), 1);
  return {
    frequency: TWAP_FREQUENCY_SECONDS,
    orders,
    runtimeSeconds: (orders - 1) * TWAP_FREQUENCY_SECONDS,
    sizePerSuborder: size / orders,
  };
}

/** Hours only above 0, minutes always, seconds only above 0. */
export function runtimeParts(
  seconds: number,
): { key: 'count_hours_short' | 'count_minutes_short' | 'count_seconds_short'; count: number }[] {
  const h = Math.floor(seconds / 3600);
  const m = Math.floor((seconds % 3600) / 60);
  const s = seconds % 60;
  return [
    ...(h > 0 ? [{ key: 'count_hours_short' as const, count: h }] : []),
    { key: 'count_minutes_short' as const, count: m },
    ...(s > 0 ? [{ key: 'count_seconds_short' as const, count: s }] : []),
  ];
}

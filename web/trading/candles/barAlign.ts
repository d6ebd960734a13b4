// Start of the bar that holds a time. Day-or-longer bars are counted in UTC, as the exchange's
// daily candles are, so a mark lands on its bar whatever the viewer's time zone.
import { resolutionToMs } from './resolution';

const DAY = 86_400_000;

export function alignToResolution(time: number, resolution: string): number {
  const d = new Date(time);
  if (resolution === '1M') return Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), 1);
  if (resolution === '3D') {
    const yearStart = Date.UTC(d.getUTCFullYear(), 0, 1);
    return yearStart + Math.floor((time - yearStart) / (3 * DAY)) * 3 * DAY;
  }
  if (resolution === '1W') {
    const dayStart = Math.floor(time / DAY) * DAY;
    const sinceMonday = (new Date(dayStart).getUTCDay() + 6) % 7;
    return dayStart - sinceMonday * DAY;
  }
  const length = resolutionToMs(resolution);
  return length > 0 ? Math.floor(time / length) * length : 0;
}

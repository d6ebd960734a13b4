import { alignToResolution } from './barAlign';

// Client bars as the candle library's data points, resolutions the candle service serves, and aggregation.

export interface ClientBar {
  time: number;
  open: number | string;
  high: number | string;
  low: number | string;
  close: number | string;
  volume?: number | string | null;
  lastTradeId?: number;
  isAggregated?: boolean;
}

export interface KlineBar {
  timestamp: number;
  open: number;
  high: number;
  low: number;
  close: number;
  volume: number;
  isAggregated?: true;
}

export function toKlineBar(bar: ClientBar): KlineBar {
  const out: KlineBar = {
    timestamp: bar.time,
    open: Number(bar.open),
    high: Number(bar.high),
    low: Number(bar.low),
    close: Number(bar.close),
    volume: bar.volume == null ? 0 : Number(bar.volume),
  };
  if (bar.isAggregated) out.isAggregated = true;
  return out;
}

const SERVED: Record<string, string> = { '3': '1', '120': '60', '480': '240', '3D': '1D', '1W': '1D', '1M': '1D' };
export const toSupportedResolution = (resolution: string): string => SERVED[resolution] ?? resolution;

const MIN = 60_000;
const DAY = 24 * 60 * MIN;
export const RESOLUTION_MS: Record<string, number> = {
  '1': MIN,
  '3': 3 * MIN,
  '5': 5 * MIN,
  '15': 15 * MIN,
  '30': 30 * MIN,
  '60': 60 * MIN,
  '120': 120 * MIN,
  '240': 240 * MIN,
  '480': 480 * MIN,
  '720': 720 * MIN,
  '1D': DAY,
  '3D': 3 * DAY,
  '1W': 7 * DAY,
  '1M': 30 * DAY,
};

// One bar alignment for both candle charts and their fill marks.
export { alignToResolution } from './barAlign';

interface Bucket {
  bar: ClientBar & { high: number; low: number; volume: number };
  first: number;
  last: number;
}

export function aggregateBars(bars: readonly ClientBar[], target: string, source: string): ClientBar[] {
  const t = RESOLUTION_MS[target];
  const s = RESOLUTION_MS[source];
  if (target === source || t === undefined || s === undefined || t < s) return bars as ClientBar[];
  const buckets = new Map<number, Bucket>();
  for (const bar of bars) {
    const start = alignToResolution(bar.time, target);
    const b = buckets.get(start);
    if (!b) {
      buckets.set(start, {
        bar: { ...bar, time: start, high: Number(bar.high), low: Number(bar.low), volume: Number(bar.volume ?? 0), isAggregated: true },
        first: bar.time,
        last: bar.time,
      });
      continue;
    }
    b.bar.high = Math.max(b.bar.high, Number(bar.high));
    b.bar.low = Math.min(b.bar.low, Number(bar.low));
    b.bar.volume += Number(bar.volume ?? 0);
    if (bar.lastTradeId !== undefined) b.bar.lastTradeId = Math.max(b.bar.lastTradeId ?? bar.lastTradeId, bar.lastTradeId);
    if (bar.time < b.first) {
      b.first = bar.time;
      b.bar.open = bar.open;
    }
    if (bar.time > b.last) {
      b.last = bar.time;
      b.bar.close = bar.close;
    }
  }
  return [...buckets.entries()].sort((a, b) => a[0] - b[0]).map(([, b]) => b.bar);
}

// The second chart's bars: pages of history at the served resolution, shown at the chosen one,
// and the newest shown bar rebuilt from live candles of its bucket.
import {
  aggregateBars,
  alignToResolution,
  RESOLUTION_MS,
  toKlineBar,
  toSupportedResolution,
  type ClientBar,
  type KlineBar,
} from '../../../trading/candles/klineBars';

const PAGE_BARS = 500;

export interface Resolutions {
  /** Shown. */
  display: string;
  /** Fetched. */
  fetch: string;
}
export const resolutionsOf = (display: string): Resolutions => ({ display, fetch: toSupportedResolution(display) });

/** 500 shown bars ending at `endMs`, in Unix seconds. */
export function pageWindow(endMs: number, display: string) {
  const to = Math.floor(endMs / 1000);
  return { from: to - Math.ceil((PAGE_BARS * (RESOLUTION_MS[display] ?? 60_000)) / 1000), to, countBack: PAGE_BARS };
}

/** A full raw page means the exchange may have more before it. */
export const hasMore = (raw: readonly unknown[]) => raw.length >= PAGE_BARS;

export function toDisplayBars(raw: readonly ClientBar[], r: Resolutions): KlineBar[] {
  return (r.fetch === r.display ? raw : aggregateBars(raw, r.display, r.fetch)).map(toKlineBar);
}

/** The raw bars of the newest shown bar, by start time. */
export interface OpenBucket {
  start: number;
  bars: Map<number, ClientBar>;
}

export function openBucketOf(raw: readonly ClientBar[], r: Resolutions): OpenBucket | null {
  const last = raw[raw.length - 1];
  if (!last) return null;
  const start = alignToResolution(last.time, r.display);
  return { start, bars: new Map(raw.filter((b) => alignToResolution(b.time, r.display) === start).map((b) => [b.time, b])) };
}

/** A live raw candle: the bucket it now leaves open and the shown bar it gives. */
export function mergeLiveCandle(
  bucket: OpenBucket | null,
  candle: ClientBar,
  r: Resolutions,
): { bucket: OpenBucket | null; bar: KlineBar } {
  if (r.fetch === r.display) return { bucket, bar: toKlineBar(candle) };
  const start = alignToResolution(candle.time, r.display);
  const open = bucket && bucket.start === start ? bucket : { start, bars: new Map<number, ClientBar>() };
  open.bars.set(candle.time, candle);
  const merged = aggregateBars(
    [...open.bars.values()].sort((a, b) => a.time - b.time),
    r.display,
    r.fetch,
  );
  const bar = toKlineBar({ ...merged[merged.length - 1], isAggregated: true });
  return { bucket: open, bar };
}

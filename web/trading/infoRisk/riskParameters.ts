// The risk-parameter table's cells and the liquidation-probability bar.

export const NO_OI_CAP = 2 ** 56 - 1;

/** An open-interest cap worth showing, in millions of USD; null for none or "no cap". */
export function openInterestCapMillions(cap: number | string | null | undefined): number | null {
  if (cap === null || cap === undefined || cap === '') return null;
  const v = Number(cap);
  if (!Number.isFinite(v) || v >= NO_OI_CAP) return null;
  return v / 1_000_000;
}

const compact = new Intl.NumberFormat('en-US', { notation: 'compact', maximumFractionDigits: 2 });
export const formatOpenInterestCap = (cap: number | string | null | undefined): string => {
  const m = openInterestCapMillions(cap);
  return m === null ? '-' : compact.format(m);
};

/** Min and max funding: the big clamp over 8, as percent with 4 decimals. */
export function fundingBounds(clampBig: number | string | null | undefined): { min: string; max: string } {
  const v = Number(clampBig);
  if (clampBig === null || clampBig === undefined || clampBig === '' || !Number.isFinite(v)) return { min: '-', max: '-' };
  return { min: `${(-v / 8).toFixed(4)}%`, max: `${(v / 8).toFixed(4)}%` };
}

/** How full each of `segments` equal segments is (0..1) for a percentage. */
export function liquidationSegments(percentage: number, segments = 5): number[] {
  const p = Math.min(100, Math.max(0, percentage));
  const width = 100 / segments;
  return Array.from({ length: segments }, (_, i) => Math.min(Math.max(p - i * width, 0) / width, 1));
}

// The funding history chart's points, series split by sign, and its two aligned axes.

export interface FundingPoint {
  time: number;
  rate: number;
  estimated?: boolean;
  /** Added where the rate changes sign; it has no tooltip. */
  synthetic?: boolean;
}

export interface FundingRecord {
  timestamp: number;
  rate: number;
  direction: string;
}

export const toFundingPoint = (r: FundingRecord): FundingPoint => ({ time: r.timestamp, rate: r.direction === 'short' ? -r.rate : r.rate });

/** Estimates later than the last history point (or now), in time order. */
export function estimatedPoints(
  history: readonly FundingPoint[],
  estimates: Record<string, number> | null | undefined,
  nowSec: number,
): FundingPoint[] {
  const after = history.length ? history[history.length - 1].time : nowSec;
  return Object.entries(estimates ?? {})
    .map(([ms, rate]) => ({ time: Math.floor(Number(ms) / 1000), rate: rate, estimated: true }))
    .filter((p) => Number.isFinite(p.time) && Number.isFinite(p.rate) && p.time > after)
    .sort((a, b) => a.time - b.time);
}

/** Green (≥ 0) and red (≤ 0) series with gaps, joined by a 0 point where the sign flips. */
export function splitBySign(history: readonly FundingPoint[]) {
  const green: [number, number | null][] = [];
  const red: [number, number | null][] = [];
  const zeros: FundingPoint[] = [];
  history.forEach((p, i) => {
    const prev = history[i - 1];
    if (prev && prev.rate * p.rate < 0) {
      const mid = (prev.time + p.time) / 2;
      green.push([mid, 0]);
      red.push([mid, 0]);
      zeros.push({ time: mid, rate: 0, synthetic: true });
    }
    green.push([p.time, p.rate >= 0 ? p.rate : null]);
    red.push([p.time, p.rate <= 0 ? p.rate : null]);
  });
  return { green, red, zeros };
}

export function runningSum(points: readonly FundingPoint[]): number[] {
  let sum = 0;
  return points.map((p) => (sum += p.rate));
}

/** Axis ends on "nice" steps around [lo, hi]. */
function niceRange(lo: number, hi: number, ticks = 5): [number, number] {
  if (lo === hi) {
    const pad = Math.abs(lo) || 1;
    return niceRange(lo - pad, hi + pad, ticks);
  }
  const raw = (hi - lo) / Math.max(1, ticks - 1);
  const mag = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 2.5, 5, 10].map((m) => m * mag).find((s) => s >= raw) ?? 10 * mag;
  return [Math.floor(lo / step) * step, Math.ceil(hi / step) * step];
}

const round4 = (v: number) => Math.round(v * 1e4) / 1e4 || 0;

export function rateAxis(points: readonly FundingPoint[]): [number, number] {
  const rates = points.map((p) => p.rate);
  const lo = Math.min(0, ...rates);
  const hi = Math.max(0, ...rates);
  if (lo === 0 && hi === 0) return [-0.0001, 0.0001];
  return niceRange(Math.min(...rates), Math.max(...rates));
}

/** The cumulative axis, scaled so that its zero sits at the rate axis's zero. */
export function cumulativeAxis(sums: readonly number[], rate: [number, number]): [number, number] {
  const [c0, c1] = niceRange(Math.min(0, ...sums), Math.max(0, ...sums));
  const z = (0 - rate[0]) / (rate[1] - rate[0]);
  if (z <= 0) return [0, Math.max(c1, 0.0001)];
  if (z >= 1) return [Math.min(c0, -0.0001), 0];
  const a = Math.max(c1 / (1 - z), -c0 / z, 0.0002);
  return [round4(-z * a), round4((1 - z) * a)];
}

// Statistics of an account's PnL series: return, volatility, Sharpe ratio, drawdown and the calendar.
import { getNetFlowByKind, getPnlByKind, type PnlPoint } from './pnlSeries';

const DAY_S = 86_400;

export interface PnlSummary {
  pnl: number;
  firstDataPoint: number;
  lastDataPoint: number;
  inflow: number;
  rawData: PnlPoint[];
}

export const zeroPnlPoint = (timestamp: number): PnlPoint => ({
  timestamp,
  trade_pnl: 0,
  trade_spot_pnl: 0,
  pool_pnl: 0,
  staking_pnl: 0,
  inflow: 0,
  outflow: 0,
  spot_inflow: 0,
  spot_outflow: 0,
  pool_inflow: 0,
  pool_outflow: 0,
  pool_total_shares: 0,
  staking_inflow: 0,
  staking_outflow: 0,
  staked_qrn: 0,
  volume: 0,
});

/** A series that starts more than a day after the timeline start gains a zero point at the start. */
export function summarizePnlSeries(points: readonly PnlPoint[] | null | undefined, start: number, kind: string): PnlSummary {
  if (!points || points.length === 0) return { pnl: 0, firstDataPoint: 0, lastDataPoint: 0, inflow: 0, rawData: [] };
  const rawData = Math.abs(points[0].timestamp - start) > DAY_S ? [zeroPnlPoint(start), ...points] : [...points];
  const first = rawData[0];
  const last = rawData[rawData.length - 1];
  const firstDataPoint = getPnlByKind(first, kind);
  const lastDataPoint = getPnlByKind(last, kind);
  return {
    pnl: lastDataPoint - firstDataPoint,
    firstDataPoint,
    lastDataPoint,
    inflow: getNetFlowByKind(last, kind) - getNetFlowByKind(first, kind),
    rawData,
  };
}

export function computeReturnPercentage(pnl: PnlSummary | null, balance: PnlSummary | null): number {
  if (!pnl?.rawData.length || !balance?.rawData.length) return 0;
  const r = balance.firstDataPoint + balance.inflow;
  return r === 0 ? 0 : ((pnl.lastDataPoint - pnl.firstDataPoint) / Math.abs(r)) * 100;
}

export function periodChanges(values: readonly number[]): number[] {
  return values.slice(1).map((v, i) => v - values[i]);
}

export function meanAndStdDev(values: readonly number[]) {
  if (values.length === 0) return { mean: null, variance: null, standardDeviation: null };
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  const variance = values.reduce((a, v) => a + (v - mean) ** 2, 0) / values.length;
  return { mean, variance, standardDeviation: Math.sqrt(variance) };
}

export function computeSharpeRatio(mean: number | null, standardDeviation: number | null): number | null {
  if (mean === null || standardDeviation === null) return null;
  return (standardDeviation === 0 ? 0 : mean / standardDeviation) * Math.sqrt(365);
}

export function maxDrawdown(values: readonly number[], asFraction = false): number {
  if (values.length === 0) return 0;
  let peak = values[0];
  let worst = 0;
  for (const v of values) {
    if (v > peak) {
      peak = v;
      continue;
    }
    const fall = Math.abs(peak - v);
    worst = Math.max(worst, asFraction ? (peak === 0 ? 0 : fall / Math.abs(peak)) : fall);
  }
  return worst;
}

/** @public */
export function computeSharpeStats(dailyReturns: readonly { daily_return: number }[]) {
  const { mean, standardDeviation } = meanAndStdDev(periodChanges(dailyReturns.map((d) => d.daily_return)));
  return { mean, standardDeviation, sharpeRatio: computeSharpeRatio(mean, standardDeviation) };
}

/** Over the days after the baseline: trading days, profitable days, total profit and total loss. */
export function computeCalendarStats(pnlByDay: Record<number, number | undefined>, days: readonly number[]) {
  let totalDays = 0;
  let positiveDays = 0;
  let totalProfit = 0;
  let totalLoss = 0;
  for (const day of days.slice(1)) {
    const v = pnlByDay[day];
    if (v === undefined || v === 0) continue;
    totalDays++;
    if (v > 0) {
      positiveDays++;
      totalProfit += v;
    } else {
      totalLoss += v;
    }
  }
  return { totalDays, positiveDays, totalProfit, totalLoss };
}

const AMOUNT_STEPS = [10_000, 50_000, 100_000, 250_000, 500_000, 1_000_000];
const PERCENT_STEPS = [0.1, 0.2, 0.4, 0.8, 1.6, 2.5];
const ALPHAS = [1, 0.9, 0.8, 0.7, 0.6, 0.5];

export function pnlCellIntensity(value: number | null | undefined, isPercent: boolean): number {
  if (value === null || value === undefined) return 1;
  const magnitude = Math.abs(value) * (isPercent ? 100 : 1);
  const steps = isPercent ? PERCENT_STEPS : AMOUNT_STEPS;
  const at = steps.findIndex((s) => magnitude < s);
  return at === -1 ? 0.4 : ALPHAS[at];
}

/** Each point moves to the day it closes: the last to its own UTC midnight, the others a day earlier. */
export function pnlByClosingDay(points: readonly PnlPoint[], kind: string, days: readonly number[]): Record<number, number> {
  const wanted = new Set(days);
  const out: Record<number, number> = {};
  points.forEach((p, i) => {
    const day = i === points.length - 1 ? p.timestamp - (p.timestamp % DAY_S) : p.timestamp - DAY_S;
    if (wanted.has(day)) out[day] = getPnlByKind(p, kind);
  });
  return out;
}

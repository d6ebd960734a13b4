import { formatCurrency, formatPercent } from './numberFormat';
import { significantDecimals } from './significantDecimals';
import type { Timeline } from '../preferences/schema';

export interface PnlPoint {
  timestamp: number;
  trade_pnl: number;
  trade_spot_pnl: number;
  pool_pnl: number;
  staking_pnl: number;
  inflow: number;
  outflow: number;
  spot_inflow: number;
  spot_outflow: number;
  pool_inflow: number;
  pool_outflow: number;
  pool_total_shares: number;
  staking_inflow: number;
  staking_outflow: number;
  staked_qrn: number;
  volume: number;
}
export type PnlKind = 'total_pnl' | 'trade_spot_pnl' | 'trade_pnl' | 'pool_pnl' | 'staking_pnl';

export const PNL_SERIES_TITLE_KEYS: Record<PnlKind, string> = {
  total_pnl: 'total_equity_title',
  trade_spot_pnl: 'spot_equity_title',
  trade_pnl: 'perps_equity_title',
  pool_pnl: 'public_pool_equity_title',
  staking_pnl: 'staking_equity_title',
};

export function getPnlByKind(point: PnlPoint | null | undefined, kind: string): number {
  if (!point) return 0;
  switch (kind) {
    case 'total_pnl':
      return point.trade_pnl + point.trade_spot_pnl + point.pool_pnl + point.staking_pnl;
    case 'trade_pnl':
    case 'trade_spot_pnl':
    case 'pool_pnl':
    case 'staking_pnl':
      return point[kind];
    default:
      return 0;
  }
}

export function getNetFlowByKind(point: PnlPoint | null | undefined, kind: string): number {
  if (!point) return 0;
  switch (kind) {
    case 'total_pnl':
      return point.inflow + point.spot_inflow - point.pool_outflow - point.staking_outflow;
    case 'trade_pnl':
      return point.inflow - point.pool_outflow;
    case 'trade_spot_pnl':
      return point.spot_inflow - point.staking_outflow;
    case 'pool_pnl':
      return point.pool_inflow;
    case 'staking_pnl':
      return point.staking_inflow;
    default:
      return 0;
  }
}

export function toPnlDeltas(points: readonly PnlPoint[], kind: PnlKind): [number, number][] {
  return points
    .slice(0, -1)
    .map((p, i) => [points[i + 1].timestamp, getPnlByKind(points[i + 1], kind) - getPnlByKind(p, kind)]);
}

export const toSpotPerpsPnlSeries = (points: readonly PnlPoint[]) =>
  points.map((p) => ({ timestamp: p.timestamp, spot: p.trade_spot_pnl, perps: p.trade_pnl }));

export function padAllTimePnlSeries<R extends { pnl: PnlPoint[] }>(response: R, timeline: Timeline): R {
  if (timeline !== 'all-time' || response.pnl.length === 0) return response;
  const first = response.pnl[0];
  const zero: PnlPoint = { ...first };
  for (const k of Object.keys(zero) as (keyof PnlPoint)[]) zero[k] = 0;
  return { ...response, pnl: [{ ...zero, timestamp: first.timestamp - 86400 }, ...response.pnl] };
}

/** Decimals that tell labels one axis step apart; one more than the step needs, for the chart's half steps. */
export function stepDecimals(step: number | undefined): number {
  if (!step || !Number.isFinite(step) || step <= 0) return 0;
  return Math.max(0, Math.ceil(-Math.log10(step) - 1e-9)) + 1;
}

const COMPACT_UNITS: readonly [number, string][] = [[1e9, 'B'], [1e6, 'M'], [1e3, 'K']];

/** Compact money for an axis: the unit suits the label, the decimals suit the step (200.01K, not 200K). */
function axisMoney(v: number, step?: number): string {
  if (v === 0) return '0';
  const abs = Math.abs(v);
  const unit = COMPACT_UNITS.find(([size]) => abs >= size);
  if (unit) {
    const d = Math.min(stepDecimals(step === undefined ? undefined : step / unit[0]), 6);
    return `${new Intl.NumberFormat('en-US', { maximumFractionDigits: d }).format(v / unit[0])}${unit[1]}`;
  }
  const d = Math.min(Math.max(significantDecimals(v), step === undefined ? 0 : stepDecimals(step)), 8);
  return new Intl.NumberFormat('en-US', { maximumFractionDigits: d }).format(v);
}

/** A ratio on a percent axis, with the decimals its step needs. */
const axisPercent = (v: number, step?: number) =>
  new Intl.NumberFormat('en-US', { style: 'percent', maximumFractionDigits: Math.min(Math.max(2, step === undefined ? 0 : stepDecimals(step * 100)), 6) }).format(v);

export const pnlSeriesFormatters = {
  balance: axisMoney,
  pnl: axisMoney,
  cumulative_pnl: axisMoney,
  return_percentage: axisPercent,
  nav: (v: number) => v.toFixed(3),
};

const tooltipMoney = (v: number, step: number) =>
  formatCurrency(v, true, Math.max(significantDecimals(step / 10), significantDecimals(v)));

export const pnlSeriesTooltipFormatters = {
  balance: tooltipMoney,
  pnl: tooltipMoney,
  cumulative_pnl: tooltipMoney,
  return_percentage: (v: number) => formatPercent(v, { minimumFractionDigits: 2, maximumFractionDigits: 3 }),
  nav: (v: number) => v.toFixed(3),
};

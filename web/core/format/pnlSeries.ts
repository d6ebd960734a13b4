import { formatCurrency, formatPercent } from './numberFormat';
import { significantDecimals } from './significantDecimals';
import type { PnlKind } from '../../trading/portfolio/pnlSeries';

export const PNL_SERIES_TITLE_KEYS: Record<PnlKind, string> = {
  total_pnl: 'total_equity_title',
  trade_spot_pnl: 'spot_equity_title',
  trade_pnl: 'perps_equity_title',
  pool_pnl: 'public_pool_equity_title',
  staking_pnl: 'staking_equity_title',
};

/** Decimals that tell labels one axis step apart; one more than the step needs, for the chart's half steps. */
function stepDecimals(step: number | undefined): number {
  if (!step || !Number.isFinite(step) || step <= 0) return 0;
  return Math.max(0, Math.ceil(-Math.log10(step) - 1e-9)) + 1;
}

const COMPACT_UNITS: readonly [number, string][] = [
  [1e9, 'B'],
  [1e6, 'M'],
  [1e3, 'K'],
];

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
  new Intl.NumberFormat('en-US', {
    style: 'percent',
    maximumFractionDigits: Math.min(Math.max(2, step === undefined ? 0 : stepDecimals(step * 100)), 6),
  }).format(v);

export const pnlSeriesFormatters = {
  balance: axisMoney,
  pnl: axisMoney,
  cumulative_pnl: axisMoney,
  return_percentage: axisPercent,
  nav: (v: number) => v.toFixed(3),
};

const tooltipMoney = (v: number, step: number) => formatCurrency(v, true, Math.max(significantDecimals(step / 10), significantDecimals(v)));

export const pnlSeriesTooltipFormatters = {
  balance: tooltipMoney,
  pnl: tooltipMoney,
  cumulative_pnl: tooltipMoney,
  return_percentage: (v: number) => formatPercent(v, { minimumFractionDigits: 2, maximumFractionDigits: 3 }),
  nav: (v: number) => v.toFixed(3),
};

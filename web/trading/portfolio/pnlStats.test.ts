import { describe, expect, it } from 'vitest';
import type { PnlPoint } from './pnlSeries';
import {
  zeroPnlPoint,
  computeCalendarStats,
  maxDrawdown,
  meanAndStdDev,
  computeSharpeRatio,
  pnlCellIntensity,
  summarizePnlSeries,
  computeReturnPercentage,
} from './pnlStats';

describe('PnL statistics', () => {
  const point = (timestamp: number, trade_pnl: number, inflow = 0) => ({ ...zeroPnlPoint(timestamp), trade_pnl, inflow });

  it('puts a zero point at the start of a series that begins two days late', () => {
    const s = summarizePnlSeries([point(2 * 86_400 + 100, 5, 10), point(3 * 86_400, 8, 30)], 100, 'trade_pnl');
    expect(s.rawData).toHaveLength(3);
    expect([s.firstDataPoint, s.lastDataPoint, s.pnl, s.inflow]).toEqual([0, 8, 8, 30]);
    expect(computeReturnPercentage(s, { ...s, firstDataPoint: -50, inflow: 10 })).toBe(20);
  });

  it('gives mean, deviation, Sharpe and drawdown', () => {
    const { mean, standardDeviation } = meanAndStdDev([1, -1, 1, -1]);
    expect([mean, standardDeviation, computeSharpeRatio(mean, standardDeviation)]).toEqual([0, 1, 0]);
    expect(meanAndStdDev([]).mean).toBeNull();
    expect(maxDrawdown([10, 8, 12, 6])).toBe(6);
    expect(maxDrawdown([10, 8, 12, 6], true)).toBe(0.5);
  });

  it('counts calendar days after the baseline and grades cells', () => {
    expect(computeCalendarStats({ 0: 99, 1: 5, 2: -3, 3: 0 }, [0, 1, 2, 3])).toEqual({
      totalDays: 2,
      positiveDays: 1,
      totalProfit: 5,
      totalLoss: -3,
    });
    expect([undefined, 0, 9_999, 10_000, 2_000_000].map((v) => pnlCellIntensity(v, false))).toEqual([1, 1, 1, 0.9, 0.4]);
    expect(pnlCellIntensity(0.003, true)).toBe(0.8);
  });
});

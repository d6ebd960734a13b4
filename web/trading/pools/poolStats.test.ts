import { describe, expect, it } from 'vitest';
import { monthLabel, monthlyCloses, poolStatistics, returnsSummary } from './poolStats';

const at = (iso: string, share_price: number) => ({ timestamp: Date.parse(iso) / 1000, share_price });

describe('pool statistics', () => {
  it('compounds the returns for the drawdown and scales Sharpe by the square root of 365', () => {
    const s = poolStatistics([0.1, -0.5, 0.2]);
    // wealth 1.1, 0.55, 0.66: the worst fall is 0.55 from the 1.1 peak.
    expect(s.maxDrawdown).toBeCloseTo(50, 10);
    const mean = -0.2 / 3;
    const sd = Math.sqrt(((0.1 - mean) ** 2 + (-0.5 - mean) ** 2 + (0.2 - mean) ** 2) / 3);
    expect(s.sharpeRatio).toBeCloseTo((mean / sd) * Math.sqrt(365), 10);
    expect(s.averageDailyReturn).toBeCloseTo(mean * 100, 10);
  });
  it('reads no returns as unknown and a flat series as 0', () => {
    expect(poolStatistics([]).sharpeRatio).toBeNull();
    expect(poolStatistics([0.01, 0.01]).sharpeRatio).toBe(0);
  });
});

describe('exchange pool returns', () => {
  const points = [
    at('2026-09-10T00:00:00Z', 1.0),
    at('2026-09-30T12:00:00Z', 1.1),
    at('2026-10-31T12:00:00Z', 1.21),
    at('2026-11-30T12:00:00Z', 1.1),
    at('2026-12-31T12:00:00Z', 1.32),
    at('2027-01-31T12:00:00Z', 1.452),
    at('2027-02-10T12:00:00Z', 1.5),
  ];
  it('closes each UTC month on its last price', () => {
    const months = monthlyCloses(points);
    expect(months.map(monthLabel)).toEqual([
      'September 2026',
      'October 2026',
      'November 2026',
      'December 2026',
      'January 2027',
      'February 2027',
    ]);
    expect(months[0].change).toBeNull();
    expect(months[1].change).toBeCloseTo(0.1, 10);
  });
  it('takes the quarter before when the newest completed month ends none (January)', () => {
    // In February the newest completed month is January: the quarter is October to December.
    const r = returnsSummary(points, new Date('2027-02-15T00:00:00Z'));
    expect(r.lastMonth).toBeCloseTo(0.1, 10);
    expect(r.lastQuarter).toBeCloseTo(1.32 / 1.1 - 1, 10);
    expect(r.allTime).toBeCloseTo(0.5, 10);
  });
  it('uses the quarter the newest completed month ends', () => {
    const r = returnsSummary(points.slice(0, 5), new Date('2027-01-05T00:00:00Z'));
    expect(r.lastQuarter).toBeCloseTo(1.32 / 1.1 - 1, 10);
    expect(returnsSummary([], new Date()).allTime).toBeNull();
  });
});

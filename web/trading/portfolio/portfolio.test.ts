import { describe, expect, test } from 'vitest';
import { calendarCells, calendarDays, dailyChanges, dailyReturnsByDay, CALENDAR_CELLS } from './calendarGrid';
import {
  allowedDownloadUrl,
  clickDay,
  dayChoosable,
  daysCovered,
  exportFileName,
  exportMonths,
  exportSide,
  exportWindow,
  monthGrid,
  nextRange,
  presetMonths,
  presetRange,
} from './exportPlan';
import { computeIntervalReturns } from './intervalReturns';
import { planDebtRepayment, type MarginedAsset } from './repayPlan';
import { scaledProductFee } from './scaledFee';

describe('scaledProductFee', () => {
  test.each([
    // notional, rate, fee
    [1000, 0.00028, 0.28],
    [0.004, 1, 0.004],
    // 12.5 billion x 0.00028: the scaled product passes 2^53 and stays exact.
    [12_500_000_000, 0.00028, 3_500_000],
  ])('%s at %s', (notional, rate, fee) => {
    expect(scaledProductFee(notional, rate)).toBe(fee);
  });
});

describe('computeIntervalReturns', () => {
  const p = (timestamp: number, v: number, flow = 0) => ({ timestamp, v, flow });
  const value = (x: { v: number }) => x.v;
  const flow = (x: { flow: number }) => x.flow;
  test('each interval over the balance it started from, grown by the inflow', () => {
    const pnl = [p(1, 0), p(2, 10), p(3, 5)];
    const balance = [p(1, 100, 100), p(2, 110, 100), p(3, 205, 200)];
    expect(computeIntervalReturns(pnl, balance, value, flow)).toEqual([
      { timestamp: 2, returnPercentage: 0.1 },
      { timestamp: 3, returnPercentage: -5 / 210 },
    ]);
  });
  test('points are joined by timestamp: a balance series missing a point skips that interval', () => {
    const pnl = [p(1, 0), p(2, 10), p(3, 30)];
    const balance = [p(1, 100), p(3, 130)];
    expect(computeIntervalReturns(pnl, balance, value, flow)).toEqual([]);
    const shifted = [p(2, 110), p(3, 130)];
    expect(computeIntervalReturns(pnl, shifted, value, flow)).toEqual([{ timestamp: 3, returnPercentage: 20 / 110 }]);
  });
  test('a zero starting balance gives 0', () => {
    expect(computeIntervalReturns([p(1, 0), p(2, 5)], [p(1, 0), p(2, 5)], value, flow)).toEqual([{ timestamp: 2, returnPercentage: 0 }]);
  });
});

describe('calendar', () => {
  const DAY = 86_400;
  const month = (y: number, m: number) => {
    const first = Date.UTC(y, m, 1) / 1000;
    const n = new Date(Date.UTC(y, m + 1, 0)).getUTCDate();
    return [first - DAY, ...Array.from({ length: n }, (_, i) => first + i * DAY)];
  };
  test('a month starting on a Wednesday has three blanks and fills 42 cells', () => {
    const cells = calendarCells(month(2025, 0)); // 1 January 2025 was a Wednesday
    expect(cells.slice(0, 3)).toEqual([null, null, null]);
    expect(cells[3]).toEqual({ day: Date.UTC(2025, 0, 1) / 1000, colStart: 4 });
    expect(cells).toHaveLength(CALENDAR_CELLS);
    expect(cells.filter(Boolean)).toHaveLength(31);
  });
  test('days 3 (+120) and 4 (-80); the baseline supplies the first day', () => {
    const days = month(2025, 2);
    const values = { [days[0]]: 50, [days[1]]: 50, [days[2]]: 50, [days[3]]: 170, [days[4]]: 90 };
    expect(dailyChanges(values, days)).toEqual({ [days[1]]: 0, [days[2]]: 0, [days[3]]: 120, [days[4]]: -80 });
  });
  test("a pool's daily returns land on their UTC day; other months and unreadable entries are left out", () => {
    const days = month(2025, 2);
    const returns = [
      { timestamp: Date.UTC(2025, 1, 27) / 1000, daily_return: 0.5 },
      { timestamp: Date.UTC(2025, 2, 3, 23, 59) / 1000, daily_return: 0.012 },
      { timestamp: Date.UTC(2025, 2, 4) / 1000, daily_return: -0.004 },
      { timestamp: NaN, daily_return: 0.1 },
      { timestamp: Date.UTC(2025, 2, 5) / 1000, daily_return: NaN },
      { timestamp: Date.UTC(2025, 3, 1) / 1000, daily_return: 0.2 },
    ];
    expect(dailyReturnsByDay(returns, days)).toEqual({ [days[3]]: 0.012, [days[4]]: -0.004 });
    expect(dailyReturnsByDay(undefined, days)).toEqual({});
  });
});

describe('export plan', () => {
  test('ranges: 365 days is the trade limit, 400 restarts at the clicked day; 90-day preset fits funding', () => {
    const from = new Date(2025, 0, 17);
    const ok = new Date(2026, 0, 16);
    expect(daysCovered(from, ok)).toBe(365);
    expect(nextRange('trade', from, ok, ok)).toEqual({ from, to: ok });
    const far = new Date(2026, 1, 20);
    expect(nextRange('trade', from, far, far)).toEqual({ from: far });
    const preset = presetRange('last_90_days', new Date(2026, 11, 18, 15));
    expect(daysCovered(preset.from, preset.to)).toBe(90);
    expect(nextRange('funding', preset.from, preset.to, preset.to).to).toEqual(preset.to);
  });
  test('a single day runs from its local start to its last millisecond', () => {
    const day = new Date(2026, 5, 3, 14);
    expect(exportWindow(day, undefined)).toEqual({
      start: new Date(2026, 5, 3).getTime(),
      end: new Date(2026, 5, 3, 23, 59, 59, 999).getTime(),
    });
  });
  test('the file name holds no character a desktop system refuses', () => {
    const name = exportFileName('trade', new Date(Date.UTC(2026, 11, 18, 4, 5, 6, 789)));
    expect(name).toBe('quorlin-trade-export-2026-12-18T04-05-06-789Z-UTC.csv');
    expect(name).not.toMatch(/[<>:"/\\|?*]/);
  });
  test.each([
    ['https://files.example/x.csv', true],
    ['http://127.0.0.1:18790/exports/1.csv', true],
    ['/exports/1.csv', true],
    ['http://127.0.0.1:9999/exports/1.csv', false],
    ['http://files.example/x.csv', false],
    ['file:///etc/passwd', false],
    ['data:text/csv,a', false],
    ['https://user:pw@files.example/x.csv', false],
    ['', false],
    [42, false],
  ])('download address %s allowed: %s', (url, allowed) => {
    expect(allowedDownloadUrl(url, 'http://127.0.0.1:18790') !== null).toBe(allowed);
  });
  test('side filter to export side', () => {
    expect(['asks', 'bids', 'all'].map(exportSide)).toEqual(['short', 'long', 'all']);
  });
  test('clicking days: start, close in either order, start again; the lone start clears; too long restarts', () => {
    const d = (m: number, day: number, y = 2026) => new Date(y, m, day);
    expect(clickDay('funding', {}, new Date(2026, 3, 10, 15))).toEqual({ from: d(3, 10) });
    expect(clickDay('funding', { from: d(3, 10) }, d(3, 20))).toEqual({ from: d(3, 10), to: d(3, 20) });
    expect(clickDay('funding', { from: d(3, 10) }, d(3, 1))).toEqual({ from: d(3, 1), to: d(3, 10) });
    expect(clickDay('funding', { from: d(3, 10), to: d(3, 20) }, d(4, 2))).toEqual({ from: d(4, 2) });
    expect(clickDay('funding', { from: d(3, 10) }, d(3, 10))).toEqual({});
    // 91 days is one over the funding limit; 90 fits.
    expect(clickDay('funding', { from: d(0, 1) }, d(3, 1))).toEqual({ from: d(3, 1) });
    expect(clickDay('funding', { from: d(0, 1) }, d(2, 31))).toEqual({ from: d(0, 1), to: d(2, 31) });
    expect(clickDay('trade', { from: d(0, 1) }, d(3, 1))).toEqual({ from: d(0, 1), to: d(3, 1) });
  });
  test('calendar months: six weeks from the Sunday before the 1st; presets show the previous and current month', () => {
    const grid = monthGrid(new Date(2025, 9, 15)); // October 2025 starts on a Wednesday
    expect(grid).toHaveLength(42);
    expect(grid[0]).toEqual(new Date(2025, 8, 28));
    expect(grid[3]).toEqual(new Date(2025, 9, 1));
    expect(presetMonths(new Date(2026, 11, 18))).toEqual([new Date(2026, 10, 1), new Date(2026, 11, 1)]);
    expect(presetMonths(new Date(2025, 0, 20))).toEqual([new Date(2025, 0, 1), new Date(2025, 1, 1)]);
    const months = exportMonths(new Date(2026, 11, 18));
    expect([months.length, months[0], months.at(-1)]).toEqual([24, new Date(2025, 0, 1), new Date(2026, 11, 1)]);
    expect(
      [new Date(2025, 0, 16), new Date(2025, 0, 17), new Date(2026, 11, 18, 12), new Date(2026, 11, 19)].map((day) =>
        dayChoosable(day, new Date(2026, 11, 18, 9)),
      ),
    ).toEqual([false, true, true, false]);
  });
});

describe('planDebtRepayment', () => {
  const asset = (assetId: number, marginBalance: number, midPrice: number, sizeDecimals = 4): MarginedAsset => ({
    assetId,
    marginBalance,
    midPrice,
    marketId: 2000 + assetId,
    sizeDecimals,
    priceDecimals: 2,
  });
  test('a debt of 150 over two assets worth 100 each: all of the lower id, 50 worth of the other', () => {
    const plan = planDebtRepayment(150, [asset(7, 2, 50 / 0.99), asset(5, 1, 100 / 0.99)]);
    expect(plan.sales.map((s) => [s.assetId, s.baseAmount])).toEqual([
      [5, 10_000],
      [7, 10_000],
    ]);
    expect(plan.uncovered).toBeCloseTo(0, 9);
  });
  test('never sells more than the margined balance', () => {
    const plan = planDebtRepayment(1_000, [asset(5, 0.33339, 100 / 0.99)]);
    expect(plan.sales[0].baseAmount).toBe(3333);
    expect(plan.uncovered).toBeGreaterThan(0);
  });
  test('a small need sells one unit; a balance under one unit is left alone', () => {
    expect(planDebtRepayment(0.00001, [asset(5, 1, 100)]).sales[0].baseAmount).toBe(1);
    const plan = planDebtRepayment(5, [asset(5, 0.00004, 100)]);
    expect(plan.sales).toEqual([]);
    expect(plan.uncovered).toBe(5);
  });
  test('a debt larger than every margined asset is left partly uncovered', () => {
    const plan = planDebtRepayment(500, [asset(5, 1, 100 / 0.99), asset(6, 1, 100 / 0.99)]);
    expect(plan.sales).toHaveLength(2);
    expect(plan.uncovered).toBeCloseTo(300, 6);
  });
});

describe('PnL calendar days', () => {
  test('starts with the baseline day before the month and lists every UTC midnight', () => {
    const days = calendarDays(2025, 1);
    expect(days).toHaveLength(29);
    expect(new Date(days[0] * 1000).toISOString()).toBe('2025-01-31T00:00:00.000Z');
    expect(new Date(days[28] * 1000).toISOString()).toBe('2025-02-28T00:00:00.000Z');
  });
});

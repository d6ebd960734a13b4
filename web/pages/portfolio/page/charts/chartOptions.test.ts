import { describe, expect, test } from 'vitest';
import { pnlSeriesFormatters } from '../../../../core/format/pnlSeries';
import {
  atWidth,
  axisRange,
  barOption,
  equityOption,
  getTimeAxisFormat,
  lineOption,
  referencePercent,
  timeSplits,
  type Series,
} from './chartOptions';

// The ticks the chart library draws for a range: round multiples of a 1-2-5 interval.
const ticks = (from: number, interval: number, n = 5) => Array.from({ length: n }, (_, i) => Math.round((from + i * interval) * 1e9) / 1e9);

describe('value-axis labels keep the digits of their step', () => {
  test.each([
    // An account near 200K moving by tens: every label used to read "200K".
    ['balance near 200K', 'balance', 200_000, 200_050, 200_000, 10],
    ['balance in millions', 'balance', 1_200_000, 1_600_000, 1_200_000, 100_000],
    ['a small PnL', 'pnl', 0.001, 0.021, 0, 0.005],
    ['thousands by 250', 'cumulative_pnl', 0, 950, 0, 250],
    ['returns of hundredths of a percent', 'return_percentage', 0.0001, 0.0009, 0.0001, 0.0002],
  ] as const)('%s', (_, key, min, max, first, interval) => {
    const { increment } = axisRange([min, max]);
    const labels = ticks(first, interval).map((v) => pnlSeriesFormatters[key](v, increment));
    expect(new Set(labels).size).toBe(labels.length);
  });

  test('the unit and its decimals', () => {
    expect(pnlSeriesFormatters.balance(200_010, 1)).toBe('200.01K');
    expect(pnlSeriesFormatters.balance(1_500, 100)).toBe('1.5K');
    expect(pnlSeriesFormatters.balance(2_000_000, 1_000_000)).toBe('2M');
    expect(pnlSeriesFormatters.balance(-250, 100)).toBe('-250');
    expect(pnlSeriesFormatters.return_percentage(0.0003, 0.0001)).toBe('0.03%');
  });
});

describe('the line chart', () => {
  const data: Series = [
    [new Date(0), -10],
    [new Date(86_400_000), 50],
  ];
  const id = (v: number) => String(v);

  test('the percentage axis against a reference of 200', () => {
    expect(referencePercent(50, 200)).toBe('+25.0%');
    expect(referencePercent(-10, 200)).toBe('-5.0%');
    expect(referencePercent(0, 200)).toBe('+0.0%');
    const option = lineOption(data, 'Equity', id, id, 200) as unknown as {
      yAxis: { position: string; axisLabel: { formatter(v: number): string } }[];
      series: { yAxisIndex?: number; lineStyle: { opacity?: number } }[];
    };
    expect(option.yAxis.map((a) => a.position)).toEqual(['right', 'left']);
    expect(option.yAxis[1].axisLabel.formatter(50)).toBe('+25.0%');
    // An invisible twin carries the left axis.
    expect(option.series[1]).toMatchObject({ yAxisIndex: 1, lineStyle: { opacity: 0 } });
  });

  test('without a reference (or a zero one) there is one axis and one series', () => {
    for (const reference of [undefined, 0]) {
      const option = lineOption(data, 'Equity', id, id, reference) as unknown as { yAxis: object; series: object[] };
      expect(Array.isArray(option.yAxis)).toBe(false);
      expect(option.series).toHaveLength(1);
    }
  });

  test('time-axis splits follow the measured width', () => {
    expect([null, 500, 519, 520, 900].map(timeSplits)).toEqual([8, 4, 4, 6, 6]);
    const option = atWidth(lineOption(data, 'Equity', id, id), 520) as unknown as { xAxis: { splitNumber: number; type: string } };
    expect(option.xAxis).toMatchObject({ type: 'time', splitNumber: 6 });
  });
});

describe('time-axis labels', () => {
  const DAY = 86_400_000;
  const start = new Date(2025, 2, 1, 9, 5).getTime();
  test.each([
    // timeline, span in days, format
    ['1d', 1, 'HOUR_MINUTE'],
    ['1d', 10, 'HOUR_MINUTE'],
    ['1w', 5, 'DAY_HOUR_MINUTE'],
    ['1w', 5.99, 'DAY_HOUR_MINUTE'],
    ['1w', 6, 'MONTH_DAY'],
    ['1m', 30, 'MONTH_DAY'],
    ['all-time', 0, 'DAY_HOUR_MINUTE'],
  ] as const)('%s over %s days: %s', (timeline, days, format) => {
    expect(getTimeAxisFormat({ xMin: new Date(start), xMax: new Date(start + days * DAY) }, timeline)).toBe(format);
  });

  type Labelled = { xAxis: { axisLabel: { formatter?: (ms: number) => string } } };
  const series = (days: number): Series => [
    [new Date(start), 1],
    [new Date(start + days * DAY), 2],
  ];
  const id = (v: number) => String(v);
  test.each([
    ['a line over 5 days of 1w', lineOption(series(5), 'E', id, id, undefined, { timeline: '1w', dateOrder: 'M/d/yyyy' }), '1 09:05'],
    ['bars over a day of 1d', barOption(series(1), 'P', id, id, { timeline: '1d', dateOrder: 'M/d/yyyy' }), '09:05'],
    [
      'the split over a month, day first',
      equityOption(series(30), series(30), ['S', 'P'], id, id, { timeline: '1m', dateOrder: 'd/M/yyyy' }),
      '1/3',
    ],
    [
      'the split over a month, month first',
      equityOption(series(30), series(30), ['S', 'P'], id, id, { timeline: '1m', dateOrder: 'M/d/yyyy' }),
      '3/1',
    ],
  ])('%s', (_, option, label) => {
    expect((option as unknown as Labelled).xAxis.axisLabel.formatter!(start)).toBe(label);
  });
});

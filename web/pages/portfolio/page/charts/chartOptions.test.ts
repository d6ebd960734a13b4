import { describe, expect, test } from 'vitest';
import { pnlSeriesFormatters } from '../../../../core/format/pnlSeries';
import { atWidth, axisRange, lineOption, referencePercent, timeSplits, type Series } from './chartOptions';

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
  const data: Series = [[new Date(0), -10], [new Date(86_400_000), 50]];
  const id = (v: number) => String(v);

  test('the percentage axis against a reference of 200', () => {
    expect(referencePercent(50, 200)).toBe('+25.0%');
    expect(referencePercent(-10, 200)).toBe('-5.0%');
    expect(referencePercent(0, 200)).toBe('+0.0%');
    const option = lineOption(data, 'Equity', id, id, 200) as unknown as { yAxis: { position: string; axisLabel: { formatter(v: number): string } }[]; series: { yAxisIndex?: number; lineStyle: { opacity?: number } }[] };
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

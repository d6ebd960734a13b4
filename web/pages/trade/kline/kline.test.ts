// Calendar buckets follow local time, so the suite runs away from UTC.
process.env.TZ = 'America/New_York';

import { aggregateBars, alignToResolution, toKlineBar, toSupportedResolution, type ClientBar } from '../../../trading/candles/klineBars';
import { getKlineBarColor, klineTooltipLegend, PriceChangeReference } from './klineStyles';
import { getSvgStrokeWidth, measureLabelWidth, svgIconCache } from './labelMetrics';

const utc = (y: number, m: number, d: number, h = 0) => Date.UTC(y, m - 1, d, h);
const bar = (time: number, o: number, h: number, l: number, c: number, v?: number, id?: number): ClientBar => ({
  time,
  open: o,
  high: h,
  low: l,
  close: c,
  volume: v,
  lastTradeId: id,
});

describe('aggregation', () => {
  test('"3D" blocks count from 1 January: the 1st and 3rd share one, the 4th starts the next', () => {
    const out = aggregateBars(
      [
        bar(utc(2026, 1, 3, 5), 12, 20, 9, 15, 2, 7),
        bar(utc(2026, 1, 1, 10), 10, 11, 8, 10.5, 1, 9),
        bar(utc(2026, 1, 4), 15, 16, 14, 16, undefined, 3),
      ],
      '3D',
      '1D',
    );
    expect(out.map((b) => b.time)).toEqual([utc(2026, 1, 1), utc(2026, 1, 4)]);
    // open from the earliest bar, close from the latest, even when they arrive out of order
    expect(out[0]).toMatchObject({ open: 10, close: 15, high: 20, low: 8, volume: 3, lastTradeId: 9, isAggregated: true });
    expect(out[1]).toMatchObject({ volume: 0 });
  });

  test('"1W" starts on Monday 00:00 UTC, "1M" on the first of the month', () => {
    // Sunday 8 March 2026, 23:00 UTC still belongs to the week from Monday 2 March
    expect(new Date(utc(2026, 3, 8, 23)).getUTCDay()).toBe(0);
    expect(alignToResolution(utc(2026, 3, 8, 23), '1W')).toBe(utc(2026, 3, 2));
    expect(alignToResolution(utc(2026, 3, 9, 1), '1W')).toBe(utc(2026, 3, 9));
    expect(alignToResolution(utc(2026, 3, 31, 22), '1M')).toBe(utc(2026, 3, 1));
    expect(alignToResolution(utc(2026, 12, 31), '3D')).toBe(utc(2026, 12, 30));
  });

  test('equal, finer or unknown targets return the bars unchanged', () => {
    const bars = [bar(0, 1, 1, 1, 1)];
    expect(aggregateBars(bars, '60', '60')).toBe(bars);
    expect(aggregateBars(bars, '5', '60')).toBe(bars);
    expect(aggregateBars(bars, '7', '1')).toBe(bars);
  });
});

test('bars become data points with numbers and a 0 volume when missing', () => {
  expect(toKlineBar({ time: 5, open: '1', high: '2', low: '0.5', close: '1.5' })).toEqual({
    timestamp: 5,
    open: 1,
    high: 2,
    low: 0.5,
    close: 1.5,
    volume: 0,
  });
  expect(toKlineBar({ ...bar(5, 1, 1, 1, 1, 3), isAggregated: true })).toMatchObject({ volume: 3, isAggregated: true });
});

test.each([
  ['3', '1'],
  ['120', '60'],
  ['480', '240'],
  ['3D', '1D'],
  ['1W', '1D'],
  ['1M', '1D'],
  ['15', '15'],
])('resolution %s is served as %s', (r, s) => expect(toSupportedResolution(r)).toBe(s));

describe('legend colour', () => {
  const styles = (rule: string) => ({
    bar: { compareRule: rule, upColor: 'up', downColor: 'down', noChangeColor: 'flat' } as never,
    tooltip: { text: { color: 'text' } },
  });
  test.each([
    [{}, PriceChangeReference.currentOpen, 'text'],
    [{ current: { open: 1, close: 2 } }, PriceChangeReference.currentOpen, 'up'],
    [{ current: { open: 3, close: 2 }, prev: { open: 0, close: 1 } }, PriceChangeReference.currentOpen, 'down'],
    [{ current: { open: 3, close: 2 }, prev: { open: 0, close: 1 } }, PriceChangeReference.previousClose, 'up'],
    [{ current: { open: 3, close: 2 } }, PriceChangeReference.previousClose, 'flat'],
    [{ current: { open: 1, close: 2, isAggregated: true }, prev: { open: 0, close: 5 } }, PriceChangeReference.currentOpen, 'down'],
    [{ current: { open: 1, close: 2, isAggregated: true } }, PriceChangeReference.currentOpen, 'up'],
  ])('%o under %s is %s', (bars, rule, colour) => {
    expect(getKlineBarColor(bars, styles(rule))).toBe(colour);
  });
  test('five rows of library templates in one colour', () => {
    const rows = klineTooltipLegend({ current: { open: 1, close: 2 } }, styles(PriceChangeReference.currentOpen));
    expect(rows.map((r) => r.title)).toEqual(['open', 'high', 'low', 'close', 'volume']);
    expect(rows[3].value).toEqual({ text: '{close}', color: 'up' });
  });
});

test('label metrics and SVG icons', () => {
  expect(measureLabelWidth('abcd')).toBe(24);
  expect(getSvgStrokeWidth(`<svg><path stroke-width='1.5' d='M0 0'/></svg>`)).toBe(1.5);
  expect(getSvgStrokeWidth('<svg><path stroke-width="2" stroke-width="3"/></svg>')).toBe(2);
  expect(getSvgStrokeWidth('<svg stroke-width="wide"/>')).toBeNull();
  expect(getSvgStrokeWidth('<svg/>')).toBeNull();
  const svg =
    '<svg viewBox="0 0 16 16" stroke-width="1.2"><path d="M1 1L2 2"/><line x1="0" y1="1" x2="2" y2="3"/><polyline points="0,0 1,1 2,0"/></svg>';
  const icon = svgIconCache.get(svg);
  expect(icon).toEqual({
    viewBox: [0, 0, 16, 16],
    baseStroke: 1.2,
    paths: ['M1 1L2 2'],
    lines: [[0, 1, 2, 3]],
    polylines: [
      [
        [0, 0],
        [1, 1],
        [2, 0],
      ],
    ],
  });
  expect(svgIconCache.get(svg)).toBe(icon);
});

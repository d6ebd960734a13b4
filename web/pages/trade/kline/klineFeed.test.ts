import { expect, test } from 'vitest';
import { hasMore, mergeLiveCandle, openBucketOf, pageWindow, resolutionsOf, toDisplayBars } from './klineFeed';

const MIN = 60_000;
const T0 = Date.UTC(2026, 11, 18, 12, 0);
const bar = (minute: number, close: number, volume = 1) => ({
  time: T0 + minute * MIN,
  open: close - 1,
  high: close + 1,
  low: close - 2,
  close,
  volume,
});

test('3-minute bars from 1-minute candles; a live candle updates its bucket, the next bucket starts a bar', () => {
  const r = resolutionsOf('3');
  expect(r).toEqual({ display: '3', fetch: '1' });
  const raw = [bar(0, 10), bar(1, 11), bar(2, 12), bar(3, 13), bar(4, 14)];
  const shown = toDisplayBars(raw, r);
  expect(shown.map((b) => [b.timestamp - T0, b.open, b.close, b.volume])).toEqual([
    [0, 9, 12, 3],
    [3 * MIN, 12, 14, 2],
  ]);
  let bucket = openBucketOf(raw, r);
  // Minute 4 again, then minute 5: same bar, newer candle of a minute replaces the older.
  let step = mergeLiveCandle(bucket, bar(4, 20, 5), r);
  step = mergeLiveCandle(step.bucket, bar(5, 18), r);
  expect([step.bar.timestamp - T0, step.bar.open, step.bar.high, step.bar.close, step.bar.volume, step.bar.isAggregated]).toEqual([
    3 * MIN,
    12,
    21,
    18,
    7,
    true,
  ]);
  bucket = step.bucket;
  step = mergeLiveCandle(bucket, bar(6, 30), r);
  expect([step.bar.timestamp - T0, step.bar.open, step.bar.close, step.bar.volume]).toEqual([6 * MIN, 29, 30, 1]);
});

test('pages: 500 shown bars back from the end; a short page means no older data', () => {
  const end = T0;
  expect(pageWindow(end, '5')).toEqual({ from: end / 1000 - 500 * 300, to: end / 1000, countBack: 500 });
  expect(pageWindow(end, '1W').from).toBe(end / 1000 - 500 * 7 * 86_400);
  expect(hasMore(new Array(500))).toBe(true);
  expect(hasMore(new Array(499))).toBe(false);
});

test('weekly bars start on the UTC Monday, whatever the viewer’s time zone', () => {
  const day = 86_400_000;
  const sunday = Date.UTC(2026, 11, 13);
  const raw = [0, 1, 2].map((i) => ({ ...bar(0, 10 + i), time: sunday + i * day }));
  expect(toDisplayBars(raw, resolutionsOf('1W')).map((b) => new Date(b.timestamp).toISOString())).toEqual([
    '2026-12-07T00:00:00.000Z',
    '2026-12-14T00:00:00.000Z',
  ]);
});

import { describe, expect, it } from 'vitest';
import { acceptOrderCount, acceptSkew, previewRows } from './scale/scaleInputs';
import { nextRunningTime, runtimeParts, twapSummary } from './twap/twapTiming';

describe('scale boxes', () => {
  it.each([
    ['25', 20, '20'],
    ['25', 30, '25'],
    ['1.5', 20, null],
    ['', 20, ''],
  ])('count %s with max %s -> %s', (text, max, want) => expect(acceptOrderCount(text, max)).toBe(want));
  it.each([
    ['150', '100'],
    ['1.25', '1.25'],
    ['1.255', null],
  ])('skew %s -> %s', (text, want) => expect(acceptSkew(text)).toBe(want));
  it('preview shares, reversed when start is above end', () => {
    const rungs = [
      { price: 90, size: 2 },
      { price: 95, size: 3 },
      { price: 100, size: 4 },
    ];
    expect(previewRows(rungs, 9, false).map((r) => r.share)).toEqual(['22.22%', '33.33%', '44.44%']);
    expect(previewRows(rungs, 9, true)[0].price).toBe(100);
    expect(previewRows(rungs, 0, false)[0].share).toBe('-');
  });
});

describe('running time', () => {
  const cur = { hours: '1', minutes: '30' };
  it('30 hours pins 24 and empties the minutes; minutes then refuse input', () => {
    const pinned = nextRunningTime('hours', '30', cur)!;
    expect(pinned).toEqual({ hours: '24', minutes: '' });
    expect(nextRunningTime('minutes', '5', pinned)).toBeNull();
  });
  it('minutes above 59 become 59; letters are refused', () => {
    expect(nextRunningTime('minutes', '75', cur)).toEqual({ hours: '1', minutes: '59' });
    expect(nextRunningTime('hours', 'x', cur)).toBeNull();
  });
  it('30 minutes with plenty of size: 61 slices over 30m', () => {
    const s = twapSummary(1800, 100, 2);
    expect(s).toEqual({ frequency: 30, orders: 61, runtimeSeconds: 1800, sizePerSuborder: 100 / 61 });
    expect(runtimeParts(s.runtimeSeconds)).toEqual([{ key: 'count_minutes_short', count: 30 }]);
  });
  it('a size of few units limits the slices; at least one', () => {
    expect(twapSummary(1800, 0.05, 2).orders).toBe(5);
    expect(twapSummary(1800, 0, 2).orders).toBe(1);
    expect(runtimeParts(3630)).toEqual([
      { key: 'count_hours_short', count: 1 },
      { key: 'count_minutes_short', count: 0 },
      { key: 'count_seconds_short', count: 30 },
    ]);
  });
});

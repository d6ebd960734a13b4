// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { useMemoryMonitor, type MemoryReport } from './memoryMonitor';

const MB = 1024 * 1024;

function run(usedMb: number, minutes: number) {
  vi.useFakeTimers();
  vi.setSystemTime(0);
  const reports: { message: string; minute: number; tags: Record<string, string> }[] = [];
  const readHeap = () => usedMb * MB;
  const report = (r: MemoryReport) => reports.push({ message: r.message, minute: Date.now() / 60_000, tags: r.tags });
  const { result } = renderHook(() => useMemoryMonitor(readHeap, report));
  const refreshAt: number[] = [];
  for (let m = 1; m <= minutes; m++) {
    act(() => void vi.advanceTimersByTime(60_000));
    if (result.current.refreshPage && refreshAt.length === 0) refreshAt.push(m);
  }
  const pending = vi.getTimerCount();
  vi.useRealTimers();
  return { reports, refreshAt, pending };
}

describe('memory monitor', () => {
  test('800 MB for 70 minutes: one report at minute 5, the refresh report and the prompt at 60, nothing more', () => {
    const { reports, refreshAt, pending } = run(800, 70);
    expect(reports.map((r) => [r.message, r.minute])).toEqual([
      ['High Memory Usage', 5],
      ['High Memory Usage Page Refresh', 60],
    ]);
    expect(reports[0].tags).toEqual({ memoryUsage: '800', memoryThreshold: '750MB', memoryElapsedMinutes: '5.0' });
    expect(refreshAt).toEqual([60]);
    expect(pending).toBe(1); // the highest mark never comes, so the timer keeps running
  });

  test('1,100 MB: both reports at minute 5, the refresh at 60, then the timer stops', () => {
    const { reports, refreshAt, pending } = run(1100, 70);
    expect(reports.map((r) => [r.message, r.minute, r.tags.memoryThreshold])).toEqual([
      ['High Memory Usage', 5, '750MB'],
      ['Highest Memory Usage', 5, '1024MB'],
      ['High Memory Usage Page Refresh', 60, '750MB'],
    ]);
    expect(refreshAt).toEqual([60]);
    expect(pending).toBe(0);
  });

  test('below the threshold or before minute 5 nothing is reported', () => {
    expect(run(749, 70).reports).toEqual([]);
    expect(run(2000, 4).reports).toEqual([]);
  });

  test('without a heap measurement the monitor does nothing', () => {
    vi.useFakeTimers();
    renderHook(() =>
      useMemoryMonitor(
        () => undefined,
        () => {},
      ),
    );
    expect(vi.getTimerCount()).toBe(0);
    vi.useRealTimers();
  });
});

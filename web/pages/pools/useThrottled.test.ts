// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useThrottled } from './useThrottled';

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] }));
afterEach(() => vi.useRealTimers());

test('changes at most once per period and ends on the newest value', () => {
  const { result, rerender } = renderHook(({ v }) => useThrottled(v, 10_000), { initialProps: { v: 1 } });
  expect(result.current).toBe(1);
  rerender({ v: 2 });
  act(() => void vi.advanceTimersByTime(4_000));
  rerender({ v: 3 });
  expect(result.current).toBe(1);
  act(() => void vi.advanceTimersByTime(6_000));
  expect(result.current).toBe(3);
  // A period after the last change, a new value shows at once.
  act(() => void vi.advanceTimersByTime(10_000));
  rerender({ v: 4 });
  expect(result.current).toBe(4);
});

test('an unknown value gives way to the first known one at once', () => {
  const { result, rerender } = renderHook(({ v }) => useThrottled<number | null>(v, 10_000), {
    initialProps: { v: null as number | null },
  });
  rerender({ v: 5 });
  expect(result.current).toBe(5);
  rerender({ v: 6 });
  expect(result.current).toBe(5);
});

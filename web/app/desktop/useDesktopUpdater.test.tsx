// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { useDesktopUpdater } from './useDesktopUpdater';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it('runs at mount and every 5 minutes inside the shell, without waiting for earlier runs, until unmounted', () => {
  const run = vi.fn(() => new Promise<void>(() => {})); // never settles
  const { unmount } = renderHook(() => useDesktopUpdater(true, run));
  expect(run).toHaveBeenCalledTimes(1);
  vi.advanceTimersByTime(299_999);
  expect(run).toHaveBeenCalledTimes(1);
  vi.advanceTimersByTime(1);
  vi.advanceTimersByTime(300_000);
  expect(run).toHaveBeenCalledTimes(3);
  unmount();
  vi.advanceTimersByTime(900_000);
  expect(run).toHaveBeenCalledTimes(3);
});

it('does nothing outside the shell', () => {
  const run = vi.fn(() => Promise.resolve());
  renderHook(() => useDesktopUpdater(false, run));
  vi.advanceTimersByTime(900_000);
  expect(run).not.toHaveBeenCalled();
});

import { afterEach, expect, it, vi } from 'vitest';
import { throttleEdges } from './throttleEdges';

afterEach(() => vi.useRealTimers());

it('a quick drag writes the first value at once, then at most once per 250 ms, ending on the last', () => {
  vi.useFakeTimers();
  const writes: number[] = [];
  const write = throttleEdges((v: number) => writes.push(v), 250);
  for (let v = 0; v <= 60; v++) {
    write(v);
    vi.advanceTimersByTime(10);
  }
  vi.advanceTimersByTime(300);
  expect(writes[0]).toBe(0);
  expect(writes.at(-1)).toBe(60);
  expect(writes.length).toBeLessThanOrEqual(4);
});

// A hand-driven clock for the worker's tests.
import type { Clock } from './types';

export function fakeClock(start = 1_000_000) {
  let now = start;
  let nextId = 1;
  const timers = new Map<number, { at: number; fn: () => void }>();
  const clock: Clock & { advance(ms: number): Promise<void>; sleep(ms: number): void; pending(): number } = {
    now: () => now,
    setTimer(fn, ms) {
      const id = nextId++;
      timers.set(id, { at: now + ms, fn });
      return id;
    },
    clearTimer: (id) => void timers.delete(id as number),
    /** Runs every timer due by then, in time order, letting promises settle between them. */
    async advance(ms) {
      const end = now + ms;
      for (;;) {
        await flush();
        const due = [...timers.entries()].filter(([, t]) => t.at <= end).sort((a, b) => a[1].at - b[1].at)[0];
        if (!due) break;
        timers.delete(due[0]);
        now = Math.max(now, due[1].at);
        due[1].fn();
      }
      now = end;
      await flush();
    },
    /** The machine sleeps: time moves on and no timer runs until the next advance. */
    sleep(ms) {
      now += ms;
    },
    pending: () => timers.size,
  };
  return clock;
}

export async function flush() {
  for (let i = 0; i < 5; i++) await Promise.resolve();
}

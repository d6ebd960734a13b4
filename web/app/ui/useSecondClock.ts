// One clock for every countdown on screen: a single timer ticks while any is mounted, and all of
// them redraw in the same render instead of each waking the page on its own timer.
import { useSyncExternalStore } from 'react';

const listeners = new Set<() => void>();
let timer: ReturnType<typeof setInterval> | undefined;
let now = Date.now();

function subscribe(listener: () => void) {
  listeners.add(listener);
  if (timer === undefined) {
    now = Date.now();
    timer = setInterval(() => {
      now = Date.now();
      for (const l of listeners) l();
    }, 1000);
  }
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0) {
      clearInterval(timer);
      timer = undefined;
    }
  };
}

const read = () => now;

/** The time in ms, refreshed every second while `on` (a countdown with nothing to count needs no clock). */
export function useSecondClock(on = true): number {
  // While no timer runs the last reading may be old: the first countdown starts from now.
  if (on && timer === undefined) now = Date.now();
  return useSyncExternalStore(on ? subscribe : noSubscribe, read);
}

const noSubscribe = () => () => {};

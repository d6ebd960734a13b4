// Root modals stay out of the start-up script: each module loads the first time it is wanted
// (its open flag is set) and then stays mounted, so closing animations and state work as before.
import { lazy, Suspense, useEffect, useState, type ComponentType } from 'react';

export function loadWhen(useWanted: () => boolean, load: () => Promise<ComponentType>): ComponentType {
  const Loaded = lazy(async () => ({ default: await load() }));
  return function LoadWhen() {
    const wanted = useWanted();
    const [kept, setKept] = useState(false);
    useEffect(() => {
      if (wanted) setKept(true);
    }, [wanted]);
    if (!wanted && !kept) return null;
    return (
      <Suspense fallback={null}>
        <Loaded />
      </Suspense>
    );
  };
}

/** Calls `done` once the page is idle after start-up (or after `fallbackMs` at the latest); returns the cancel. */
export function afterStartup(fallbackMs: number, done: () => void): () => void {
  const w = window as Window & {
    requestIdleCallback?: (cb: () => void, o?: { timeout: number }) => number;
    cancelIdleCallback?: (id: number) => void;
  };
  if (w.requestIdleCallback) {
    const id = w.requestIdleCallback(done, { timeout: fallbackMs });
    return () => w.cancelIdleCallback?.(id);
  }
  const timer = setTimeout(done, fallbackMs);
  return () => clearTimeout(timer);
}

/** True once the page has been idle after start-up (or after `fallbackMs` at the latest). */
export function useAfterStartup(fallbackMs = 4_000): boolean {
  const [idle, setIdle] = useState(false);
  useEffect(() => afterStartup(fallbackMs, () => setIdle(true)), [fallbackMs]);
  return idle;
}

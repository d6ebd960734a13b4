import { startTransition, useEffect, useRef, useState, type ReactNode } from 'react';

interface ThrottledProps {
  /** ms */
  duration: number;
  children: ReactNode;
  /**
   * Draw each change as a transition, so that a large redraw gives way to the browser between
   * its parts instead of holding one frame for all of it. Only for children that never suspend:
   * a transition keeps the old children until whatever they wait for arrives.
   */
  yielding?: boolean;
}

/**
 * Renders its children throttled: a change after a quiet spell shows at once, later
 * changes within `duration` show together at the end of that window, so what is shown
 * lags by at most `duration`.
 */
export function Throttled({ duration, children, yielding = false }: ThrottledProps) {
  const [shown, setShown] = useState(children);
  const latest = useRef(children);
  const lastShownAt = useRef(Number.NEGATIVE_INFINITY);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const mounted = useRef(false);
  latest.current = children;

  useEffect(() => {
    // Mounting shows the first children; only later changes are throttled.
    if (!mounted.current) {
      mounted.current = true;
      return;
    }
    if (timer.current !== null) return;
    const show = (next: ReactNode) => {
      lastShownAt.current = Date.now();
      if (yielding) startTransition(() => setShown(next));
      else setShown(next);
    };
    const wait = lastShownAt.current + duration - Date.now();
    if (wait <= 0) {
      show(children);
      return;
    }
    timer.current = setTimeout(() => {
      timer.current = null;
      show(latest.current);
    }, wait);
  }, [children, duration, yielding]);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  return <>{shown}</>;
}

/** The same render throttle under the name the explorer uses.
 * @public
 */
export const Debounced = Throttled;

// Reports whether a scroll container has more below and whether it reached its end, for the fade cues.
import { useEffect, useRef, type RefObject } from 'react';

export interface ScrollMetrics {
  scrollTop: number;
  clientHeight: number;
  scrollHeight: number;
}

/** (scrollable and not at the bottom, at the bottom); rounding up absorbs fractional scroll positions. */
export function scrollCue({ scrollTop, clientHeight, scrollHeight }: ScrollMetrics): [moreBelow: boolean, atBottom: boolean] {
  const atBottom = Math.ceil(scrollTop + clientHeight) >= scrollHeight;
  return [scrollHeight > clientHeight && !atBottom, atBottom];
}

/** Calls `onChange` on mount, on every scroll of the target and whenever it or its content resizes. */
export function ScrollSync({
  target,
  onChange,
}: {
  target: RefObject<HTMLElement | null>;
  onChange: (moreBelow: boolean, atBottom: boolean) => void;
}) {
  const callback = useRef(onChange);
  callback.current = onChange;
  useEffect(() => {
    const el = target.current;
    if (!el) return;
    const report = () => callback.current(...scrollCue(el));
    report();
    el.addEventListener('scroll', report, { passive: true });
    window.addEventListener('resize', report);
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(report);
    resize?.observe(el);
    if (el.firstElementChild) resize?.observe(el.firstElementChild);
    return () => {
      el.removeEventListener('scroll', report);
      window.removeEventListener('resize', report);
      resize?.disconnect();
    };
  }, [target]);
  return null;
}

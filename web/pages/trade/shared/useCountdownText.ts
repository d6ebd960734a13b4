import { useCallback, useEffect, useRef } from 'react';

/**
 * Rewrites an element's text every second without re-rendering its owner. The text is written as
 * soon as the element attaches: one shown after its owner mounted (a section opened later) would
 * otherwise stay blank until the next tick.
 */
export function useCountdownText<T extends HTMLElement>(text: () => string) {
  const node = useRef<T | null>(null);
  const latest = useRef(text);
  latest.current = text;
  useEffect(() => {
    const timer = setInterval(() => {
      if (node.current) node.current.textContent = latest.current();
    }, 1000);
    return () => clearInterval(timer);
  }, []);
  return useCallback((el: T | null) => {
    node.current = el;
    if (el) el.textContent = latest.current();
  }, []);
}

import { useCallback, useEffect, useRef } from 'react';

/** Changes the element's one text node in place: replacing the node would restyle more than the digits. */
function writeText(el: HTMLElement, text: string) {
  const node = el.firstChild;
  if (node && node === el.lastChild && node.nodeType === Node.TEXT_NODE) {
    if ((node as Text).data !== text) (node as Text).data = text;
  } else {
    el.textContent = text;
  }
}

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
      if (node.current) writeText(node.current, latest.current());
    }, 1000);
    return () => clearInterval(timer);
  }, []);
  return useCallback((el: T | null) => {
    node.current = el;
    if (el) writeText(el, latest.current());
  }, []);
}

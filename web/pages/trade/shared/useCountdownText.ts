import { useCallback, useEffect, useRef } from 'react';
import { useAppStore } from '../../../core/store';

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
 *
 * The seconds follow the store's updates, the stream's flushes among them, so that the changed
 * digits paint in the frame that paints the market's new figures rather than in one of their own;
 * the timer writes them in a second without an update (a paused stream).
 */
export function useCountdownText<T extends HTMLElement>(text: () => string) {
  const node = useRef<T | null>(null);
  const latest = useRef(text);
  latest.current = text;
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const write = () => {
      clearTimeout(timer);
      if (node.current) writeText(node.current, latest.current());
      timer = setTimeout(write, 1000);
    };
    timer = setTimeout(write, 1000);
    const unsubscribe = useAppStore.subscribe(write);
    return () => {
      clearTimeout(timer);
      unsubscribe();
    };
  }, []);
  return useCallback((el: T | null) => {
    node.current = el;
    if (el) writeText(el, latest.current());
  }, []);
}

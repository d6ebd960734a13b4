import { useCallback, useRef, useState } from 'react';

export type Extent = 'width' | 'height';

/**
 * One side of an element's content box, kept current by a resize observer; a callback ref to
 * attach. Only a change of that side renders again: a panel sized by its height is not redrawn
 * because its width moved, nor the grid, sized by its width, when its content grows.
 */
export function useElementExtent<T extends HTMLElement>(side: Extent): [(el: T | null) => void, number] {
  const [extent, setExtent] = useState(0);
  const observer = useRef<ResizeObserver | null>(null);
  const ref = useCallback(
    (el: T | null) => {
      observer.current?.disconnect();
      observer.current = null;
      if (!el) return;
      setExtent(side === 'width' ? el.clientWidth : el.clientHeight);
      if (typeof ResizeObserver === 'undefined') return;
      observer.current = new ResizeObserver((entries) => {
        const box = entries[0]?.contentRect;
        if (box) setExtent(Math.round(side === 'width' ? box.width : box.height));
      });
      observer.current.observe(el);
    },
    [side],
  );
  return [ref, extent];
}

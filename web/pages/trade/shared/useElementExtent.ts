import { useCallback, useRef, useState } from 'react';

export type Extent = 'width' | 'height';

/**
 * One side of an element's content box, kept current by a resize observer; a callback ref to
 * attach. Only a change of that side renders again: a panel sized by its height is not redrawn
 * because its width moved, nor the grid, sized by its width, when its content grows.
 * `atMount: false` leaves the first figure to the observer, after the browser's own layout: reading
 * it while the commit that mounts the element runs forces a layout of everything that commit
 * added, in the same task. For a caller whose first frame does not depend on the figure.
 */
export function useElementExtent<T extends HTMLElement>(
  side: Extent,
  { atMount = true }: { atMount?: boolean } = {},
): [(el: T | null) => void, number] {
  const [extent, setExtent] = useState(0);
  const observer = useRef<ResizeObserver | null>(null);
  const ref = useCallback(
    (el: T | null) => {
      observer.current?.disconnect();
      observer.current = null;
      if (!el) return;
      if (atMount || typeof ResizeObserver === 'undefined') setExtent(side === 'width' ? el.clientWidth : el.clientHeight);
      if (typeof ResizeObserver === 'undefined') return;
      observer.current = new ResizeObserver((entries) => {
        const box = entries[0]?.contentRect;
        if (box) setExtent(Math.round(side === 'width' ? box.width : box.height));
      });
      observer.current.observe(el);
    },
    [side, atMount],
  );
  return [ref, extent];
}

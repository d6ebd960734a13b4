// Row heights for the virtualiser, read without forcing layout.
import type { Virtualizer } from '@tanstack/react-virtual';

/**
 * A row's height as its resize observer reports it, after layout. When the row attaches there is
 * no report yet: it keeps what is known of it (its last height, else the estimate) instead of
 * reading its box, which would lay out the page once per newly mounted row; the observer's first
 * report follows before the frame is painted.
 */
export function observedRowSize<S extends Element | Window, E extends Element>(estimate: number) {
  return (el: E, entry: ResizeObserverEntry | undefined, v: Virtualizer<S, E>): number => {
    const box = entry?.borderBoxSize?.[0];
    if (box) return box.blockSize || estimate;
    return v.itemSizeCache.get(v.options.getItemKey(v.indexFromElement(el))) ?? estimate;
  };
}

// Whether a horizontally scrolling strip has more content past either edge, for its arrow buttons.
import { useEffect, useState, type RefObject } from 'react';

export interface ScrollEdges {
  left: boolean;
  right: boolean;
}

/** More than 1 px away from an edge counts as more content on that side. */
export function scrollEdges(scrollLeft: number, scrollWidth: number, clientWidth: number): ScrollEdges {
  return { left: scrollLeft > 1, right: scrollWidth - clientWidth - scrollLeft > 1 };
}

/** Scrolls the strip by 60 % of its visible width, smoothly. */
export function scrollStrip(strip: HTMLElement | null, direction: -1 | 1): void {
  strip?.scrollBy({ left: direction * 0.6 * strip.clientWidth, behavior: 'smooth' });
}

export function useScrollEdges(ref: RefObject<HTMLElement | null>, enabled: boolean): ScrollEdges {
  const [edges, setEdges] = useState<ScrollEdges>({ left: false, right: false });
  useEffect(() => {
    const strip = ref.current;
    if (!enabled || !strip) return;
    const update = () => {
      const next = scrollEdges(strip.scrollLeft, strip.scrollWidth, strip.clientWidth);
      setEdges((prev) => (prev.left === next.left && prev.right === next.right ? prev : next));
    };
    update();
    strip.addEventListener('scroll', update, { passive: true });
    window.addEventListener('resize', update);
    return () => {
      strip.removeEventListener('scroll', update);
      window.removeEventListener('resize', update);
    };
  }, [ref, enabled]);
  return edges;
}

import { memo, useEffect, useRef } from 'react';
import { mergeClassNames } from './mergeClassNames';

const SWEEP_MS = 2000;

/** A placeholder whose highlight sweeps across it on animation frames. */
export const SkeletonRectangle = memo(function SkeletonRectangle({ className }: { className?: string }) {
  const shine = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    let frame = 0;
    const start = performance.now();
    const step = (now: number) => {
      const progress = ((now - start) % SWEEP_MS) / SWEEP_MS;
      if (shine.current) shine.current.style.transform = `translateX(${-100 + progress * 200}%)`;
      frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
  }, []);
  return (
    <span className={mergeClassNames('q-skeleton', className)} aria-hidden="true">
      <span ref={shine} className="q-skeleton-shine" />
    </span>
  );
});

export const SmallArrow = memo(function SmallArrow({ direction, onClick, className }: { direction: 'left' | 'right' | 'up' | 'down'; onClick?: () => void; className?: string }) {
  return (
    <button type="button" aria-label="Small Arrow" onClick={onClick} className={mergeClassNames('q-small-arrow', `q-small-arrow-${direction}`, className)}>
      <svg viewBox="0 0 10 20" aria-hidden="true"><path d="M2 7l3 3 3-3" fill="none" stroke="currentColor" strokeWidth="1.5" /></svg>
    </button>
  );
});

import { memo } from 'react';
import { useAppStore } from '../../core/store';
import { mergeClassNames } from './mergeClassNames';

/**
 * A placeholder whose highlight sweeps across it a bounded number of times (see .q-skeleton-shine);
 * "-" once the exchange cannot be reached, as what it stands for will not come.
 */
export const SkeletonRectangle = memo(function SkeletonRectangle({ className }: { className?: string }) {
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  if (unreachable) return <span>-</span>;
  return (
    <span className={mergeClassNames('q-skeleton', className)} aria-hidden="true">
      <span className="q-skeleton-shine" />
    </span>
  );
});

export const SmallArrow = memo(function SmallArrow({
  direction,
  onClick,
  className,
}: {
  direction: 'left' | 'right' | 'up' | 'down';
  onClick?: () => void;
  className?: string;
}) {
  return (
    <button
      type="button"
      aria-label="Small Arrow"
      onClick={onClick}
      className={mergeClassNames('q-small-arrow', `q-small-arrow-${direction}`, className)}
    >
      <svg viewBox="0 0 10 20" aria-hidden="true">
        <path d="M2 7l3 3 3-3" fill="none" stroke="currentColor" strokeWidth="1.5" />
      </svg>
    </button>
  );
});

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

/**
 * A chevron button; without an action it is only the drawing, for a control that already is a
 * button (a sortable header), since a button inside a button reaches no one.
 */
export const SmallArrow = memo(function SmallArrow({
  direction,
  onClick,
  className,
}: {
  direction: 'left' | 'right' | 'up' | 'down';
  onClick?: () => void;
  className?: string;
}) {
  const classes = mergeClassNames('q-small-arrow', `q-small-arrow-${direction}`, className);
  const drawing = (
    <svg viewBox="0 0 10 20" aria-hidden="true">
      <path d="M2 7l3 3 3-3" fill="none" stroke="currentColor" strokeWidth="1.5" />
    </svg>
  );
  if (!onClick)
    return (
      <span className={classes} aria-hidden="true">
        {drawing}
      </span>
    );
  return (
    <button type="button" aria-label="Small Arrow" onClick={onClick} className={classes}>
      {drawing}
    </button>
  );
});

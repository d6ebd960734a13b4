import { memo } from 'react';
import { mergeClassNames } from './mergeClassNames';

export type MatrixPattern = 'pending' | 'filled' | 'open' | 'partial' | 'failed' | 'solid';
export type MatrixColor = 'gray' | 'blue' | 'green' | 'red' | 'orange' | 'white';

const DOTS = [1, 2, 3, 4, 5, 6, 7, 8, 9];

/** A 3x3 dot matrix; each pattern's animation lives in the style sheet, keyed by dot number. */
export const MatrixLoader = memo(function MatrixLoader({
  pattern = 'solid',
  color = 'gray',
  size = 'xs',
  className,
}: {
  pattern?: MatrixPattern;
  color?: MatrixColor;
  size?: 'xs' | 'sm' | 'md';
  className?: string;
}) {
  return (
    <span
      aria-hidden="true"
      data-pattern={pattern}
      className={mergeClassNames('q-matrix', `q-matrix-${pattern}`, `q-matrix-${color}`, `q-matrix-${size}`, className)}
    >
      {DOTS.map((d) => (
        <span key={d} className={`q-matrix-dot q-dot-${d}`} />
      ))}
    </span>
  );
});

export type StatusKind = 'pending' | 'success' | 'open' | 'fail' | 'partial';

const STATUS_LOOK: Record<StatusKind, { pattern: MatrixPattern; color: MatrixColor; tone: string }> = {
  pending: { pattern: 'pending', color: 'white', tone: 'q-fg-primary' },
  success: { pattern: 'filled', color: 'green', tone: 'q-fg-success' },
  open: { pattern: 'open', color: 'green', tone: 'q-fg-success' },
  fail: { pattern: 'failed', color: 'red', tone: 'q-fg-danger' },
  partial: { pattern: 'partial', color: 'green', tone: 'q-fg-success' },
};

export function StatusBadge({ status, text, className }: { status: StatusKind; text: string; className?: string }) {
  const look = STATUS_LOOK[status];
  return (
    <span className={mergeClassNames('q-status-badge', look.tone, className)}>
      <MatrixLoader pattern={look.pattern} color={look.color} size="xs" />
      <span className="q-uppercase">{text}</span>
    </span>
  );
}

/** @public */
export const SideLabel = memo(function SideLabel({ text, side, className }: { text: string; side: string; className?: string }) {
  return <span className={mergeClassNames('q-uppercase', side === 'long' ? 'q-fg-success' : 'q-fg-danger', className)}>{text}</span>;
});

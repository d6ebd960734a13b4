// A figure card of the pool and staking pages.
import type { ReactNode } from 'react';

export function InfoCard({
  title,
  value,
  explanation,
  testId,
  valueClassName,
  action,
}: {
  title: ReactNode;
  value: ReactNode;
  explanation?: string;
  testId?: string;
  valueClassName?: string;
  /** A button beside the title, e.g. the share card's. */
  action?: ReactNode;
}) {
  return (
    <div className="q-pool-card" title={explanation}>
      <span className="q-fg-secondary q-pool-card-title">
        {title}
        {action}
      </span>
      <span className={valueClassName ?? 'q-pool-card-value'} data-testid={testId}>
        {value}
      </span>
    </div>
  );
}

// A figure card of the pool and staking pages.
import type { ReactNode } from 'react';

export function InfoCard({ title, value, explanation, testId, valueClassName }: {
  title: ReactNode;
  value: ReactNode;
  explanation?: string;
  testId?: string;
  valueClassName?: string;
}) {
  return (
    <div className="q-pool-card" title={explanation}>
      <span className="q-fg-secondary q-pool-card-title">{title}</span>
      <span className={valueClassName ?? 'q-pool-card-value'} data-testid={testId}>
        {value}
      </span>
    </div>
  );
}

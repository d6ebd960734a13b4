import type { ReactNode } from 'react';
import { StatTitle } from '../../../app/ui/Stat';
import { useAppStore } from '../../../core/store';

/** A headline figure with its explanation; "..." while it loads, "-" once the exchange cannot be reached. */
export function StatCard({
  title,
  tooltip,
  value,
  loading,
  testId,
}: {
  title: string;
  tooltip?: string;
  value: ReactNode;
  loading?: boolean;
  testId?: string;
}) {
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  return (
    <div className="qi-card" data-testid={testId}>
      <StatTitle title={title} explanation={tooltip} />
      <div className="qi-card-value" data-testid={testId ? `${testId}-value` : undefined}>
        {loading ? (unreachable ? '-' : '...') : value}
      </div>
    </div>
  );
}

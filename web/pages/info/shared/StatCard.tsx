import type { ReactNode } from 'react';
import { StatTitle } from '../../../app/ui/Stat';

/** A headline figure with its explanation; "..." while it loads. */
export function StatCard({ title, tooltip, value, loading, testId }: { title: string; tooltip?: string; value: ReactNode; loading?: boolean; testId?: string }) {
  return (
    <div className="qi-card" data-testid={testId}>
      <StatTitle title={title} explanation={tooltip} />
      <div className="qi-card-value" data-testid={testId ? `${testId}-value` : undefined}>
        {loading ? '...' : value}
      </div>
    </div>
  );
}

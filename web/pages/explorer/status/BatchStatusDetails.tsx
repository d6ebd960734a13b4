import { useResponsive } from '../../../app/ui/responsive';
import type { StatusHashes } from './batchStatus';
import { BatchStatusProgress } from './BatchStatusProgress';
import { StatusSummary } from './StatusSummary';

/** The status card beside the three-step progress; the progress alone on mobile. */
export function BatchStatusDetails({
  status,
  timestamp,
  statusHashes,
}: {
  status: string | null;
  timestamp?: number | string;
  statusHashes: StatusHashes;
}) {
  const { isMobile } = useResponsive();
  if (isMobile) return <BatchStatusProgress status={status} timestamp={timestamp} statusHashes={statusHashes} />;
  return (
    <div className="flex gap-3">
      <StatusSummary status={status} statusHashes={statusHashes} />
      <BatchStatusProgress status={status} timestamp={timestamp} statusHashes={statusHashes} />
    </div>
  );
}

import type { ReactNode } from 'react';
import { InfoTooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import type { StatusHashes } from './batchStatus';
import { StatusHashLinks } from './StatusHashLinks';
import { pressable } from '../../../app/ui/pressable';

interface StatCardProps {
  title: ReactNode;
  value: ReactNode;
  explanation?: string;
  onClick?: () => void;
  className?: string;
  statusHashes?: StatusHashes;
  batchStatus?: string | null;
}

/** A grey card with a titled value; shares its row with its siblings. */
export function StatCard({ title, value, explanation, onClick, className, statusHashes, batchStatus }: StatCardProps) {
  const { isMobile } = useResponsive();
  return (
    <div
      {...(onClick ? pressable(onClick) : {})}
      className={mergeClassNames('flex flex-1 flex-col gap-1 rounded-lg bg-gray-10 p-3', onClick && 'cursor-pointer', className)}
    >
      <span className={mergeClassNames('flex items-center gap-1 text-xs text-gray-4', isMobile && onClick && 'underline')}>
        {title}
        <InfoTooltip explanation={explanation} />
      </span>
      <span className="text-xl text-gray-0">{value}</span>
      {statusHashes && batchStatus !== undefined && <StatusHashLinks color="grey" statusHashes={statusHashes} batchStatus={batchStatus} />}
    </div>
  );
}

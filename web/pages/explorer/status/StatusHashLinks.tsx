import { useTranslation } from 'react-i18next';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { layer1TxUrl, type StatusHashes, type Step, type Tone } from './batchStatus';

const COLOR: Record<Tone, string> = { orange: 'text-orange-5', green: 'text-green-5', grey: 'text-gray-4' };

/** Links to the layer-1 transactions of a batch's steps. */
export function StatusHashLinks({
  color,
  statusHashes,
  batchStatus,
}: {
  color: Tone;
  statusHashes: StatusHashes;
  batchStatus?: string | null;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const steps: Step[] = batchStatus === 'nothing_to_execute' ? ['committed', 'verified'] : ['committed', 'verified', 'executed'];
  return (
    <div className={mergeClassNames('flex gap-3', isMobile && 'flex-col')}>
      {steps.map((step) => {
        const url = layer1TxUrl(statusHashes[step]);
        return url ? (
          <a key={step} href={url} target="_blank" rel="noopener noreferrer" className={mergeClassNames('text-xs underline', COLOR[color])}>
            {t(step)}
          </a>
        ) : null;
      })}
    </div>
  );
}

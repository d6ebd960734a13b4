import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui/Icon';
import { Tooltip } from '../../../app/ui/Tooltip';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { statusTextKey, toneOf, type StatusHashes, type Tone } from './batchStatus';
import { StatusHashLinks } from './StatusHashLinks';

const CARD: Record<Tone, string> = { grey: 'bg-gray-10', orange: 'bg-orange-16', green: 'bg-green-16' };
const TEXT: Record<Tone, string> = { grey: 'text-gray-0', orange: 'text-orange-5', green: 'text-green-5' };
const HEAD: Record<Tone, string> = { grey: 'text-gray-4', orange: 'text-orange-5', green: 'text-green-5' };

/** A card with the batch's status, tinted by how far it has come. */
export function StatusSummary({
  status,
  statusHashes,
  className,
}: {
  status: string | null;
  statusHashes?: StatusHashes;
  className?: string;
}) {
  const { t } = useTranslation();
  const tone = toneOf(status);
  return (
    <div
      data-testid="status-summary"
      data-tone={tone}
      className={mergeClassNames('flex w-1/3 flex-col gap-2 rounded-lg p-3', CARD[tone], className)}
    >
      <span className={mergeClassNames('flex items-center gap-1 text-xs', HEAD[tone])}>
        {t('batch_status')}
        <Tooltip title={<span className="whitespace-pre-line">{t('batch_status_explanation')}</span>}>
          <span role="img" aria-label={t('batch_status')} className="inline-flex">
            <Icon icon="question" className="size-3.5" />
          </span>
        </Tooltip>
      </span>
      <span data-testid="status-summary-text" className={mergeClassNames('text-xl', TEXT[tone])}>
        {t(statusTextKey(status))}
      </span>
      {statusHashes && <StatusHashLinks color={tone === 'green' ? 'green' : 'orange'} statusHashes={statusHashes} batchStatus={status} />}
    </div>
  );
}

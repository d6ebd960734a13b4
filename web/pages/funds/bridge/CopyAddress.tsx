// An intent address that a click copies.
import { useTranslation } from 'react-i18next';
import { toast } from '../../../app/ui/toast';
import { copyToClipboard } from '../../../core/clipboard';
import { captureException } from '../../../core/errorReporting';

export function CopyAddress({ address, withHeading = true }: { address: string; withHeading?: boolean }) {
  const { t } = useTranslation();
  return (
    <div className="qf-field">
      {withHeading && <span className="qf-label">{t('copy_address')}</span>}
      <button
        type="button"
        className="qf-copy"
        aria-label={t('copy_address')}
        data-testid="intent-address"
        onClick={() => {
          copyToClipboard(address).then(() => toast.success(t('address_copied')), captureException);
        }}
      >
        <span className="qf-mono">{address}</span>
      </button>
    </div>
  );
}

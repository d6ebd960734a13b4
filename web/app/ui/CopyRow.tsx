import { useTranslation } from 'react-i18next';
import { copyToClipboard } from '../../core/clipboard';
import { Icon } from './Icon';
import { toast } from './toast';
import { shortenSecret } from '../../core/format/numberFormat';

/**
 * A labelled value with a copy action. The value is shown shortened when it is a secret, and
 * copying never writes it anywhere but the clipboard.
 */
export function CopyRow({
  label,
  value,
  shorten = false,
  toastKey = 'copied_to_clipboard',
  testId,
  masked = false,
}: {
  label: string;
  value: string;
  shorten?: boolean;
  toastKey?: string;
  testId?: string;
  /** Kept out of the error-reporting service's screen recordings. */
  masked?: boolean;
}) {
  const { t } = useTranslation();
  return (
    <div className="qa-row">
      <span className="qa-row-label">{label}</span>
      <button
        type="button"
        className="qa-copy"
        data-sentry-mask={masked || undefined}
        data-testid={testId}
        onClick={() => {
          void copyToClipboard(value).then(() => toast.success(t(toastKey)));
        }}
      >
        {/* named by its content, so that the name holds the text shown; inside the masked button */}
        <span className="q-sr-only">{`Copy ${label}: `}</span>
        <span>{shorten ? shortenSecret(value) : value}</span>
        <Icon icon="copy" className="q-size-16" aria-hidden />
      </button>
    </div>
  );
}

import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store';

/**
 * A figure the exchange has not sent yet: its shimmer while an answer may still come, "-" once the
 * exchange cannot be reached, so nothing looks as if it were loading for ever.
 */
export function PendingFigure({ className }: { className: string }) {
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  return unreachable ? <span>-</span> : <span className={className} />;
}

/** In place of a panel's placeholder rows once the exchange cannot be reached. */
export function ExchangeUnreachableNote() {
  const { t } = useTranslation();
  return (
    <div className="q-unreachable" role="status" data-testid="exchange-unreachable">
      {t('exchange_unreachable')}
    </div>
  );
}

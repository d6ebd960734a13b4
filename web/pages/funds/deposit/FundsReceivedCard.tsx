// A bridge deposit always lands on the main account; on a sub-account this says so and offers the switch.
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';

export function FundsReceivedCard({ onSwitch }: { onSwitch: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="qf-notice" role="status" data-testid="funds-received">
      <strong>{t('funds_received')}</strong>
      <span>{t('deposit_arrived_main_account')}</span>
      <Button variant="primary" size="sm" text={t('switch')} onClick={onSwitch} />
    </div>
  );
}

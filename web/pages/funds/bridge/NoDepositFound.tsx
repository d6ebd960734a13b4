// The intent saw nothing for long enough that the service dropped it.
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useDepositFlowStore } from '../deposit/depositFlowStore';

export function NoDepositFound() {
  const { t } = useTranslation();
  const setStep = useDepositFlowStore((s) => s.setStep);
  return (
    <>
      <p className="qf-banner" role="alert" data-testid="bridge-no-deposit">
        {t('deposit_modal_no_deposit_made_in_10_minutes')}
      </p>
      <Button variant="neutral" className="qf-full" text={t('start_over')} onClick={() => setStep('choose')} />
    </>
  );
}

// The steps while a transfer runs, and its failure.
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { MatrixLoader } from '../../../app/ui/MatrixLoader';
import { readLastL1Deposit } from '../../../core/storage/accessors';
import { useDepositFlowStore } from './depositFlowStore';
import { shortHash } from './depositTokens';

export function WaitSignView() {
  const { t } = useTranslation();
  return (
    <div className="qf-progress" data-testid="deposit-wait-sign">
      <MatrixLoader pattern="pending" color="white" size="md" />
      <p>{t('waiting_tx_approval')}</p>
    </div>
  );
}

export function WaitReceiptView() {
  const { t } = useTranslation();
  const { transferHash, receiptHash, receiptReverted } = useDepositFlowStore();
  // The stored deposit says the receipt came, even before this attempt's receipt has loaded.
  const arrived = readLastL1Deposit().found || (receiptHash !== undefined && !receiptReverted);
  let text = t('deposit_modal_receipt_pending', { address: shortHash(transferHash ?? '') });
  if (receiptReverted) text = t('deposit_modal_receipt_error', { address: shortHash(receiptHash ?? '') });
  else if (arrived) text = t('deposit_modal_receipt_success');
  return (
    <div className="qf-progress" data-testid="deposit-wait-receipt">
      <MatrixLoader pattern="pending" color={receiptReverted ? 'red' : 'white'} size="md" />
      <p className={receiptReverted ? 'qf-warning' : undefined}>{text}</p>
    </div>
  );
}

export function FailedView() {
  const { t } = useTranslation();
  const { failure, setStep } = useDepositFlowStore();
  return (
    <div className="qf-progress" data-testid="deposit-failed">
      <MatrixLoader pattern="failed" color="red" size="md" />
      <p className="qf-warning">{t('collateral_failed')}</p>
      {failure && (
        <p className="qf-explain" data-testid="deposit-failure">
          {failure}
        </p>
      )}
      <Button variant="neutral" className="qf-full" text={t('start_over')} onClick={() => setStep('choose')} />
    </div>
  );
}

// The withdraw dialog, mounted once: the kind (fast or secure), then its form. A pending
// balance, or a wallet without account, goes straight to the secure form (a claim comes first).
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { Modal } from '../../../app/ui/Modal';
import { useSigningBlock } from '../../../app/session/useSigningBlock';
import { formatDuration } from '../../../core/format/timeText';
import { useAppStore } from '../../../core/store';
import { useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { useWithdrawalDelay } from '../../../app/funds/contracts/hooks';
import { hasPendingBalance, usePendingBalance } from '../../../app/funds/contracts/pendingBalance';
import '../funds.css';
import { FastWithdrawForm } from './FastWithdrawForm';
import { SecureWithdrawForm } from './SecureWithdrawForm';
import { useWithdrawStore } from '../../../app/funds/withdrawStore';

function WithdrawTypeChooser() {
  const { t } = useTranslation();
  const { isModalOpen, withdrawType, setType } = useWithdrawStore();
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const isPool = useIsPublicPoolAccount();
  const signing = useSigningBlock();
  const delay = useWithdrawalDelay();
  const pending = usePendingBalance({ enabled: isModalOpen });
  const { refetch: refetchPending } = pending;
  // Each opening reads the chain afresh: a balance credited since the last read must lead to its claim.
  useEffect(() => {
    if (isModalOpen) void refetchPending();
  }, [isModalOpen, refetchPending]);
  useEffect(() => {
    if (pending.isFetching) return;
    if (!isModalOpen) setType(undefined);
    else if (!exists || hasPendingBalance(pending.data)) setType('l2ToL1');
  }, [pending.isFetching, pending.data, isModalOpen, exists, setType]);

  if (withdrawType === 'fastWithdraw') return <FastWithdrawForm />;
  if (withdrawType === 'l2ToL1') return <SecureWithdrawForm />;
  if (withdrawType === 'riskyFastWithdraw')
    return (
      <div className="qf-stack">
        <p className="qf-source-title">{t('secure_withdrawal_required')}</p>
        <p className="qf-explain">{t('secure_withdrawal_required_description')}</p>
        <Button className="qf-full" text={t('secure_withdrawal_required_action')} onClick={() => setType('l2ToL1')} />
      </div>
    );
  return (
    <div className="qf-stack" data-testid="withdraw-types">
      {exists && !isPool && !signing.isBlocked && (
        <button
          type="button"
          className="qf-source"
          data-testid="withdraw-type-fast"
          onClick={() => {
            setType('fastWithdraw');
            analytics.track(EVENTS.WITHDRAW_TYPE_SELECTION_BUTTON_CLICKED, { withdrawType: 'fastWithdraw' });
          }}
        >
          <span className="qf-source-title">{t('fast_withdrawal')}</span>
          <span className="qf-source-text">{t('fast_withdrawal_description')}</span>
        </button>
      )}
      {!isPool && (
        <button
          type="button"
          className="qf-source"
          data-testid="withdraw-type-secure"
          onClick={() => {
            setType('l2ToL1');
            analytics.track(EVENTS.WITHDRAW_TYPE_SELECTION_BUTTON_CLICKED, { withdrawType: 'Secure Withdrawal' });
          }}
        >
          <span className="qf-source-title">{t('secure_withdrawal')}</span>
          <span className="qf-source-text">{t('secure_withdrawal_description_delay', { delay: formatDuration(delay) })}</span>
        </button>
      )}
    </div>
  );
}

export function WithdrawModal() {
  const { t } = useTranslation();
  const { isModalOpen, withdrawType, closeModal, setType } = useWithdrawStore();
  const title =
    withdrawType === 'fastWithdraw'
      ? t('fast_withdrawal')
      : withdrawType === 'l2ToL1'
        ? t('secure_withdrawal')
        : withdrawType
          ? ''
          : t('withdraw_funds');
  return (
    <Modal
      open={isModalOpen}
      onOpenChange={(o) => !o && closeModal()}
      onClickBack={withdrawType ? () => setType(undefined) : undefined}
      preventCloseByClickingOutside
      title={title}
      dataTestId="withdraw-modal"
    >
      {isModalOpen && <WithdrawTypeChooser />}
    </Modal>
  );
}

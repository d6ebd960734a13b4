// The classic deposit dialog, mounted once: the connected-wallet deposit and the bridge's intent addresses.
import { useTranslation } from 'react-i18next';
import { Modal } from '../../../app/ui/Modal';
import { useAppStore } from '../../../core/store';
import '../funds.css';
import { ChooseView } from './ChooseView';
import { useDepositFlowStore, type DepositStep } from './depositFlowStore';
import { FillView } from './FillView';
import { FailedView, WaitReceiptView, WaitSignView } from './ProgressViews';
import { FillExternalView } from '../bridge/FillExternalView';
import { OngoingDepositsView } from '../bridge/OngoingDeposits';
import { PendingDepositView } from '../bridge/PendingDepositView';

const BACK_STEPS: ReadonlySet<DepositStep> = new Set(['fill', 'fillExternal', 'pendingDeposit', 'ongoingDeposits', 'Tx_WaitReceipt']);

function DepositSteps() {
  const step = useDepositFlowStore((s) => s.step);
  switch (step) {
    case 'fill':
      return <FillView />;
    case 'Tx_WaitSign':
      return <WaitSignView />;
    case 'Tx_WaitReceipt':
      return <WaitReceiptView />;
    case 'Tx_Failed':
      return <FailedView />;
    case 'fillExternal':
      return <FillExternalView />;
    case 'pendingDeposit':
      return <PendingDepositView />;
    case 'ongoingDeposits':
      return <OngoingDepositsView />;
    default:
      return <ChooseView />;
  }
}

export function DepositModal() {
  const { t } = useTranslation();
  const { isModalOpen, step, closeModal, setStep } = useDepositFlowStore();
  const accountIndex = useAppStore((s) => s.accountIndex);
  let title = t('deposit_modal_title_create');
  if (accountIndex > 0)
    title = step === 'pendingDeposit' ? t('deposit_to_quorlin') : step === 'ongoingDeposits' ? t('ongoing_deposits') : t('deposit');
  return (
    <>
      <Modal
        open={isModalOpen}
        onOpenChange={(open) => !open && closeModal()}
        onClickBack={BACK_STEPS.has(step) ? () => setStep('choose') : undefined}
        preventCloseByClickingOutside
        title={title}
        dataTestId="deposit-modal"
      >
        <DepositSteps />
      </Modal>
    </>
  );
}

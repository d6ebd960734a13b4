// Opens the transfer to another wallet.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { useSigningBlock } from '../../../app/session/useSigningBlock';
import { Button } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store';

export function TransferButton({ className, neutral, onClick }: { className?: string; neutral?: boolean; onClick?: () => void }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const block = useSigningBlock('external_transfer');
  if (!canTrade) return null;
  return (
    <Button
      variant={neutral ? 'neutral' : 'primary'}
      className={className}
      dataTestId="transfer-button"
      text={t('transfer')}
      disabled={block.isBlocked}
      disabledTooltip={block.tooltipKey ? t(block.tooltipKey) : undefined}
      onClick={() => {
        onClick?.();
        analytics.track(EVENTS.TRANSFER_BUTTON_CLICKED);
        useAppStore.setState({ showTransferModal: true, transferModalToAccountIndex: 0 });
      }}
    />
  );
}

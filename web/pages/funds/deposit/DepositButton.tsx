// The call to deposit used across the frame: opens the deposit of the selected integration.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import type { DepositButtonProps } from '../../../app/session/walletServices';
import { Button, TextButton } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store';
import { useIsPublicPoolAccount } from '../../../stream';
import { useDepositFlowStore } from './depositFlowStore';
import { useDepositIntegration, useDepositTracking } from './depositHooks';
import { useFunkitCheckout } from '../checkout/useFunkitCheckout';
import { useFunkitDepositNotifier } from '../checkout/useFunkitDepositNotifier';

export function DepositButton({ onClick, className, neutral, danger, isInline, text = 'deposit' }: DepositButtonProps) {
  const { t } = useTranslation();
  const wallet = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const isPool = useIsPublicPoolAccount();
  const { selectedIntegration } = useDepositIntegration();
  const { hasPendingDeposit } = useDepositTracking();
  const { startFunkitCheckout } = useFunkitCheckout();
  useFunkitDepositNotifier({ selectedIntegration });
  if (!wallet || isPool) return null;
  const open = () => {
    onClick?.();
    if (selectedIntegration === 'funkit') void startFunkitCheckout();
    else useDepositFlowStore.getState().openModal();
    analytics.track(EVENTS.DEPOSIT_BUTTON_CLICKED, {
      integration: selectedIntegration,
      hasPendingDeposit,
      isExistingUser: accountIndex > 0,
    });
  };
  if (isInline)
    return (
      <TextButton className={className} text={<span className="qf-underline">{t(text)}</span>} onClick={open} dataTestId="deposit-button" />
    );
  const variant = neutral ? 'neutral' : danger ? 'danger' : hasPendingDeposit ? 'warning' : 'primary';
  return (
    <Button
      className={className}
      variant={variant}
      text={t(text)}
      endIcon={hasPendingDeposit && !neutral && !danger ? 'spinner' : undefined}
      onClick={open}
      dataTestId="deposit-button"
    />
  );
}

// The withdraw call-to-action; hidden where no withdrawal can start.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { useAccountExists, useIsGeoRestricted } from '../../../app/session/useAccountExistence';
import { useAppStore } from '../../../core/store';
import { useApiKeys, useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { PublicPoolStatus } from '../../../trading/orderModel/enums';
import { useWithdrawStore } from '../../../app/funds/withdrawStore';

export function WithdrawButton({ onClick, className, neutral }: { onClick?: () => void; className?: string; neutral?: boolean }) {
  const { t } = useTranslation();
  const wallet = useAppStore((s) => s.l1Address);
  const isPool = useIsPublicPoolAccount();
  // A pool's operator may take the funds out only once it is frozen with no shares left.
  const emptied = useAppStore((s) => {
    const info = s.accounts[s.accountIndex]?.poolInfo;
    return info?.status === PublicPoolStatus.Frozen && info.total_shares === 0;
  });
  const pool = isPool && !emptied;
  const restricted = useIsGeoRestricted();
  const exists = useAccountExists();
  // Without an existing account, only a wallet with no keys registered may start a withdrawal.
  const keys = useApiKeys(!exists);
  if (!wallet || pool || restricted) return null;
  if (!exists && (keys.isPending || (keys.data?.length ?? 0) > 0)) return null;
  return (
    <Button
      variant={neutral ? 'neutral' : 'primary'}
      className={className}
      dataTestId="withdraw-button"
      text={t('withdraw')}
      onClick={() => {
        onClick?.();
        useWithdrawStore.getState().openModal();
        analytics.track(EVENTS.WITHDRAW_BUTTON_CLICKED);
      }}
    />
  );
}

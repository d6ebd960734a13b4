// Opens the spot/perpetuals transfer from spot; only for a classic account that is no pool.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { Button } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store';
import { AccountTradingMode, AccountType, RouteType } from '../../../trading/orderModel/accountEnums';

export function SpotPerpsTransferButton({ className, neutral, onClick }: { className?: string; neutral?: boolean; onClick?: () => void }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const shown = useAppStore((s) => {
    const type = (s.accounts[s.accountIndex] as { account_type?: number } | undefined)?.account_type;
    return s.accountTradingMode !== AccountTradingMode.UNIFIED && type !== AccountType.Public && type !== AccountType.QuorlinPublic;
  });
  if (!canTrade || !shown) return null;
  return (
    <Button variant={neutral ? 'neutral' : 'primary'} className={className} dataTestId="spot-perps-transfer-button"
      text={`${t('spot')} ⇄ ${t('perps')}`}
      onClick={() => {
        useAppStore.setState({ showSpotPerpsTransferModal: true, spotPerpsTransferModalFrom: RouteType.Spot });
        analytics.track(EVENTS.SPOT_PERPS_TRANSFER_BUTTON_CLICKED);
        onClick?.();
      }} />
  );
}

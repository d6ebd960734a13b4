// Opens the spot/perpetuals transfer from spot; only for a classic account that is no pool.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { Button } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store';
import { useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { AccountTradingMode, RouteType } from '../../../trading/orderModel/accountEnums';

export function SpotPerpsTransferButton({ className, neutral, onClick }: { className?: string; neutral?: boolean; onClick?: () => void }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const isPool = useIsPublicPoolAccount();
  const shown = useAppStore((s) => s.accountTradingMode !== AccountTradingMode.UNIFIED) && !isPool;
  if (!canTrade || !shown) return null;
  return (
    <Button
      variant={neutral ? 'neutral' : 'primary'}
      className={className}
      dataTestId="spot-perps-transfer-button"
      text={`${t('spot')} ⇄ ${t('perps')}`}
      onClick={() => {
        useAppStore.setState({ showSpotPerpsTransferModal: true, spotPerpsTransferModalFrom: RouteType.Spot });
        analytics.track(EVENTS.SPOT_PERPS_TRANSFER_BUTTON_CLICKED);
        onClick?.();
      }}
    />
  );
}

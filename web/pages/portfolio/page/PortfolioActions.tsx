// The portfolio's action bar: each button shows itself only where its action can start. The funds
// buttons come through the wallet services, as every other entry point takes them.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { walletServices } from '../../../app/session/walletServices';
import { Button } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store/appStore';
import { AccountTradingModeButton } from '../../../app/session/AccountTradingModeButton';

export function PortfolioActions() {
  const { t } = useTranslation();
  const keysDontMatch = useAppStore((s) => s.accountExistence === 'KeysDontMatch');
  const { SpotPerpsTransferButton, TransferButton, WithdrawButton, DepositButton } = walletServices;
  return (
    <div className="qp-actions" data-testid="portfolio-actions">
      {SpotPerpsTransferButton && <SpotPerpsTransferButton neutral />}
      <AccountTradingModeButton />
      {TransferButton && <TransferButton neutral />}
      {WithdrawButton && <WithdrawButton neutral />}
      {DepositButton && <DepositButton />}
      {keysDontMatch && (
        <Button
          variant="primary"
          text={t('authenticate')}
          dataTestId="portfolio-authenticate"
          onClick={() => {
            analytics.track(EVENTS.WALLET_AUTHENTICATE_CLICKED);
            useAppStore.setState({ showOnboarding: true });
          }}
        />
      )}
    </div>
  );
}

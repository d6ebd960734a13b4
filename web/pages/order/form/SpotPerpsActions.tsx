import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useCanTrade } from '../../../app/ui/hooks';
import { useAppStore } from '../../../core/store/appStore';
import { useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { DepositCallToAction } from '../../../app/session/DepositCallToAction';

/** Deposit and the spot/perps transfer, for a trader whose account is not a public pool. */
export function SpotPerpsActions() {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const pool = useIsPublicPoolAccount();
  if (!canTrade || pool) return null;
  return (
    <>
      <div className="qo-row-2">
        <DepositCallToAction className="q-w-full" neutral />
        <Button
          className="q-w-full"
          variant="neutral"
          text={t('transfer')}
          dataTestId="spot-perps-transfer"
          onClick={() => useAppStore.setState({ showSpotPerpsTransferModal: true })}
        />
      </div>
      <hr className="qo-divider" />
    </>
  );
}

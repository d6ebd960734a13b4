import { DepositCallToAction } from '../../../app/session/DepositCallToAction';
import { walletServices } from '../../../app/session/walletServices';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';

/**
 * Deposit and the spot/perps transfer, for a trader whose account is not a public pool. The
 * transfer is the funds screens' own button: offered to classic accounts only, opening from spot
 * (a unified account has one USDC balance, nothing to move between its sides).
 */
export function SpotPerpsActions() {
  const canTrade = useCanTrade();
  const pool = useIsPublicPoolAccount();
  const { SpotPerpsTransferButton } = walletServices;
  if (!canTrade || pool) return null;
  return (
    <>
      <div className="qo-row-2 qo-funds-row">
        <DepositCallToAction className="q-w-full" neutral />
        {SpotPerpsTransferButton && <SpotPerpsTransferButton className="q-w-full" neutral />}
      </div>
      <hr className="qo-divider" />
    </>
  );
}

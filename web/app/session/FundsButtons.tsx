// The wallet menu's withdraw and transfer buttons, as the funds screens hand them in. The
// spot/perpetuals transfer draws itself only for a classic account that is no pool.
import { walletServices } from './walletServices';

export function FundsButtons({ onClose }: { onClose: () => void }) {
  const { WithdrawButton, TransferButton, SpotPerpsTransferButton } = walletServices;
  return (
    <div className="q-wallet-grid">
      {WithdrawButton && <WithdrawButton neutral onClick={onClose} />}
      {TransferButton && <TransferButton neutral onClick={onClose} />}
      {SpotPerpsTransferButton && <SpotPerpsTransferButton neutral onClick={onClose} />}
    </div>
  );
}

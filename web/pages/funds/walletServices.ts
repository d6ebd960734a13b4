// Hands the wallet features their deposit, withdraw and transfer buttons and the deposit status; the frame imports this at
// start so every deposit entry point works before the dialog's own module has loaded.
import { provideWalletServices } from '../../app/session/walletServices';
import { DepositButton } from './deposit/DepositButton';
import { useDepositIntegration, useDepositTracking } from './deposit/depositHooks';
import { SpotPerpsTransferButton } from './transfer/SpotPerpsTransferButton';
import { TransferButton } from './transfer/TransferButton';
import { WithdrawButton } from './withdraw/WithdrawButton';
import { useIsEmbeddedWallet } from './shared/useIsEmbeddedWallet';

provideWalletServices({
  DepositButton,
  useDepositTracking,
  useSelectedDepositIntegration: () => useDepositIntegration().selectedIntegration,
  WithdrawButton,
  TransferButton,
  SpotPerpsTransferButton,
  useIsEmbeddedWallet,
});

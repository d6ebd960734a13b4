// Funds: the layer-1 contract layer, the deposit, transfer and withdraw dialogs and the shared account controls. Importing
// this area hands the wallet features its deposit button and deposit status.
import './walletServices';

export { DepositModal, DepositSteps } from './deposit/DepositModal';
export { DepositArrivalWatcher } from './deposit/DepositArrivalWatcher';
export { DepositButton } from './deposit/DepositButton';
export { useDepositFlowStore } from './deposit/depositFlowStore';
export { useDepositIntegration, useDepositTracking, useAccountCreationWatch, useDepositNetwork, useDepositTokenBalance } from './deposit/depositHooks';
export { useClassicDeposit } from './deposit/useClassicDeposit';
export { useL1ContractAddresses, useErc20Token, useTransferFee, useWithdrawalDelay } from './contracts/hooks';
export { usePendingBalance, hasPendingBalance } from './contracts/pendingBalance';
export { useL1Funds } from './contracts/useL1Funds';
export { mainContractAbi } from './contracts/mainContractAbi';
export { erc20Abi } from './contracts/erc20Abi';
export { SelectDropdown } from './shared/SelectDropdown';
export { PopoverContent } from './shared/PopoverContent';
export { TransferModal } from './transfer/TransferModal';
export { AccountTransferModal } from './transfer/AccountTransferModal';
export { SpotPerpsTransferModal } from './transfer/SpotPerpsTransferModal';
export { SpotPerpsTransferButton } from './transfer/SpotPerpsTransferButton';
export { TransferButton } from './transfer/TransferButton';
export { WithdrawModal } from './withdraw/WithdrawModal';
export { WithdrawButton } from './withdraw/WithdrawButton';
export { useWithdrawStore } from './withdraw/withdrawStore';
export { useWithdrawAssetOptions } from './shared/useWithdrawAssetOptions';

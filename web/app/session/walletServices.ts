// What the wallet features take from Funds and Account management. Those folders hand in their
// own versions at start-up (provideWalletServices); until then the stand-ins below run.
import type { ComponentType } from 'react';
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { apiRegistry } from '../../core/init/apiRegistry';
import { useAppStore } from '../../core/store';
import { sendUpdateAccountConfig } from '../../tx';

export interface DepositTracking {
  hasCompletedDeposit: boolean;
  hasPendingDeposit: boolean;
  shouldCreateAccount: boolean;
  hasNoDeposits: boolean;
  isLoading: boolean;
}

export interface DepositButtonProps {
  onClick?: () => void;
  className?: string;
  neutral?: boolean;
  danger?: boolean;
  isInline?: boolean;
  text?: string;
}

interface FundsButtonProps {
  onClick?: () => void;
  className?: string;
  neutral?: boolean;
}

export interface WalletServices {
  /** The deposit state of the session's address. */
  useDepositTracking: () => DepositTracking;
  /** The deposit integration a deposit button starts: the outside checkout ("funkit") or the classic dialog. */
  useSelectedDepositIntegration: () => 'quorlin' | 'funkit';
  /** The deposit call-to-action; nothing is drawn without one. */
  DepositButton: ComponentType<DepositButtonProps> | null;
  /** The withdraw, transfer-to-wallet and spot/perpetuals transfer buttons; nothing is drawn without them. */
  WithdrawButton: ComponentType<FundsButtonProps> | null;
  TransferButton: ComponentType<FundsButtonProps> | null;
  SpotPerpsTransferButton: ComponentType<FundsButtonProps> | null;
  /** Whether the connected wallet is an embedded e-mail wallet (none without the login kit). */
  useIsEmbeddedWallet: () => boolean;
  /** The initial switch of an account's trading mode: no toast, failures are the caller's to ignore. */
  switchTradingModeInitially: (accountIndex: number, mode: AccountTradingMode) => Promise<void>;
  /** The rollup contract's address, for key changes through Ethereum. */
  rollupContractAddress: () => Promise<`0x${string}` | null>;
}

const NO_DEPOSITS: DepositTracking = {
  hasCompletedDeposit: false,
  hasPendingDeposit: false,
  shouldCreateAccount: false,
  hasNoDeposits: true,
  isLoading: false,
};

export const walletServices: WalletServices = {
  useDepositTracking: () => NO_DEPOSITS,
  useSelectedDepositIntegration: () => 'quorlin',
  DepositButton: null,
  WithdrawButton: null,
  TransferButton: null,
  SpotPerpsTransferButton: null,
  useIsEmbeddedWallet: () => false,
  async switchTradingModeInitially(accountIndex, mode) {
    await sendUpdateAccountConfig({ accountIndex, accountTradingMode: mode });
    useAppStore.setState({ accountTradingMode: mode });
  },
  async rollupContractAddress() {
    const info = await apiRegistry.rootApi.info();
    const address = info.contract_address;
    return typeof address === 'string' && /^0x[0-9a-fA-F]{40}$/.test(address) ? (address as `0x${string}`) : null;
  },
};

export function provideWalletServices(services: Partial<WalletServices>): void {
  Object.assign(walletServices, services);
}

// The account-existence state: the first rule that applies decides.
import type { AccountExistence } from '../../trading/orderModel/accountEnums';
import type { DepositTracking } from './walletServices';

export interface ExistenceInputs {
  l1Initialized: boolean;
  l1Address: string;
  /** The address's accounts query. */
  accounts: { status: 'pending' | 'success' | 'error'; httpStatus?: number };
  accountIndex: number;
  impersonating: boolean;
  /** The key check's answer for the current account; null while not known. */
  isRegistered: boolean | null;
  deposit: Pick<DepositTracking, 'isLoading' | 'hasCompletedDeposit' | 'hasPendingDeposit' | 'hasNoDeposits'>;
}

export function accountExistenceState(s: ExistenceInputs): AccountExistence {
  if (!s.l1Initialized) return 'Deciding';
  if (!s.l1Address) return 'NoWallet';
  const hasIndex = s.accountIndex !== 0;
  const { status, httpStatus } = s.accounts;
  if (status === 'pending' || (status === 'success' && !hasIndex) || (status === 'error' && httpStatus !== 400)) return 'Deciding';
  if (hasIndex) {
    if (s.impersonating) return 'Exists';
    if (s.isRegistered === null) return 'Deciding';
    return s.isRegistered ? 'Exists' : 'KeysDontMatch';
  }
  // The address has no account (400): the deposit decides.
  if (s.deposit.isLoading) return 'Deciding';
  if (s.deposit.hasCompletedDeposit) return 'Creating';
  if (s.deposit.hasPendingDeposit) return 'DepositInProgress';
  if (s.deposit.hasNoDeposits) return 'ShouldDeposit';
  return 'Deciding';
}

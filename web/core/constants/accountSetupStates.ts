import type { AccountExistence } from '../../trading/orderModel/accountEnums';

/** The states in which an account is on its way but cannot trade yet. */
export const accountSetupStates: readonly AccountExistence[] = ['ShouldDeposit', 'DepositInProgress', 'Creating', 'KeysDontMatch'];

export const isAccountSetupState = (state: AccountExistence): boolean => accountSetupStates.includes(state);

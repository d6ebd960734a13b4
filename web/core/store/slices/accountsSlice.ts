import type { AccountState, AccountTradingMode, IdMap } from '../types';

export interface AccountsSlice {
  accounts: IdMap<AccountState>;
  accountTradingMode: AccountTradingMode | null;
}

export const createAccountsSlice = (): AccountsSlice => ({
  accounts: {},
  accountTradingMode: null,
});

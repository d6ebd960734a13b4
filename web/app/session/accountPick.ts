// Which of the address's accounts is current.
import { AccountType, type AccountTradingMode } from '../../trading/orderModel/accountEnums';

export interface AccountRecordLike {
  index?: number;
  account_index?: number;
  account_type?: number;
  account_trading_mode?: number | null;
}

const accountIndexOf = (a: AccountRecordLike): number => Number(a.index ?? a.account_index);

export interface AccountPick {
  accountIndex: number;
  accountTradingMode: AccountTradingMode | null;
  /** A wallet just connected to an account this browser did not use last. */
  showOnboarding: boolean;
}

export function pickAccount(
  accounts: readonly AccountRecordLike[],
  stored: { lastAccountIndex: number | null; overriddenAccountIndex: number | null },
  didJustConnect: boolean,
): AccountPick {
  const remembered =
    accounts.find((a) => stored.lastAccountIndex !== null && accountIndexOf(a) === stored.lastAccountIndex) ??
    accounts.find((a) => a.account_type === AccountType.Main);
  const accountIndex = stored.overriddenAccountIndex ?? (remembered ? accountIndexOf(remembered) : 0);
  const mode = remembered?.account_trading_mode;
  return {
    accountIndex,
    accountTradingMode: typeof mode === 'number' ? mode : null,
    showOnboarding: didJustConnect && stored.lastAccountIndex !== (remembered ? accountIndexOf(remembered) : undefined),
  };
}

import { describe, expect, it } from 'vitest';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { pickAccount } from './accountPick';

const accounts = [
  { index: 20, account_type: AccountType.Sub, account_trading_mode: 0 },
  { index: 10, account_type: AccountType.Main, account_trading_mode: 1 },
];
const none = { lastAccountIndex: null, overriddenAccountIndex: null };

describe('account pick', () => {
  it('takes the last used account, else the Main account, else 0', () => {
    expect(pickAccount(accounts, { ...none, lastAccountIndex: 20 }, false)).toEqual({
      accountIndex: 20,
      accountTradingMode: 0,
      showOnboarding: false,
    });
    expect(pickAccount(accounts, { ...none, lastAccountIndex: 99 }, false)).toMatchObject({ accountIndex: 10, accountTradingMode: 1 });
    expect(pickAccount([], none, false)).toEqual({ accountIndex: 0, accountTradingMode: null, showOnboarding: false });
  });

  it('an overridden index wins even when the address has no such account', () => {
    expect(pickAccount(accounts, { lastAccountIndex: 20, overriddenAccountIndex: 555 }, false).accountIndex).toBe(555);
  });

  it('asks to authenticate only when a wallet just connected to an account not used last', () => {
    expect(pickAccount(accounts, { ...none, lastAccountIndex: 20 }, true).showOnboarding).toBe(false);
    expect(pickAccount(accounts, none, true).showOnboarding).toBe(true);
    expect(pickAccount(accounts, none, false).showOnboarding).toBe(false);
  });
});

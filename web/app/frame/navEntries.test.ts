import type { Account } from '../../api/models';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { orderAccounts, subAccountsTableHeight, transferTarget } from './SubAccountsView';
import { navEntries, vipStartParameter, visibleEntries } from './navEntries';

test('the VIP start parameter encodes the index digits in URL-safe Base64 without padding', () => {
  expect(vipStartParameter('0xabc', 12345)).toBe('0xabc_MTIzNDU');
  expect(vipStartParameter('0xabc', 1)).toBe('0xabc_MQ');
  expect(vipStartParameter('0xabc', 1_234_567_890)).toBe('0xabc_MTIzNDU2Nzg5MA');
});

test('a linked mobile session hides sub-accounts; every entry keeps a unique key', () => {
  const all = navEntries('ETH');
  expect(all[0].target).toBe('/trade/ETH');
  expect(new Set(all.map((e) => e.key)).size).toBe(all.length);
  expect(visibleEntries(all, true).map((e) => e.key)).not.toContain('sub-accounts');
  expect(visibleEntries(all, false).map((e) => e.key)).toContain('sub-accounts');
});

test('wallet sub-accounts: order, transfer target and table height', () => {
  const accounts = [
    { index: 9, account_type: AccountType.Public },
    { index: 5, account_type: AccountType.Sub },
    { index: 1, account_type: AccountType.Main },
    { index: 3, account_type: AccountType.Staking },
  ] as Account[];
  expect(orderAccounts(accounts).map((a) => a.index)).toEqual([1, 5, 9]);
  expect(transferTarget(orderAccounts(accounts), 1)).toBe(5);
  expect(transferTarget(orderAccounts(accounts), 5)).toBe(1);
  expect(subAccountsTableHeight(2)).toBe(96);
  expect(subAccountsTableHeight(10)).toBe(144);
});

import { describe, expect, it } from 'vitest';
import { accountExistenceState, type ExistenceInputs } from './existenceState';

const base: ExistenceInputs = {
  l1Initialized: true,
  l1Address: '0xabc',
  accounts: { status: 'success' },
  accountIndex: 7,
  impersonating: false,
  isRegistered: true,
  deposit: { isLoading: false, hasCompletedDeposit: false, hasPendingDeposit: false, hasNoDeposits: false },
};
const noAccount = { accounts: { status: 'error' as const, httpStatus: 400 }, accountIndex: 0 };
const deposit = (d: Partial<ExistenceInputs['deposit']>) => ({ deposit: { ...base.deposit, ...d } });

describe('account-existence state', () => {
  it.each<[string, Partial<ExistenceInputs>, string]>([
    ['wallet side not settled, even with an address', { l1Initialized: false }, 'Deciding'],
    ['settled without an address', { l1Address: '' }, 'NoWallet'],
    ['accounts still loading', { accounts: { status: 'pending' } }, 'Deciding'],
    ['accounts answered but no account picked yet', { accountIndex: 0 }, 'Deciding'],
    ['accounts failing with 500 (retried)', { accounts: { status: 'error', httpStatus: 500 } }, 'Deciding'],
    ['accounts failing without an answer', { accounts: { status: 'error' } }, 'Deciding'],
    ['key check not known yet', { isRegistered: null }, 'Deciding'],
    ['key check false', { isRegistered: false }, 'KeysDontMatch'],
    ['key check true', {}, 'Exists'],
    ['impersonating skips the key check', { impersonating: true, isRegistered: null }, 'Exists'],
    ['impersonating wins over a false check', { impersonating: true, isRegistered: false }, 'Exists'],
    ['no account, deposits loading', { ...noAccount, ...deposit({ isLoading: true, hasNoDeposits: true }) }, 'Deciding'],
    ['no account, deposit completed', { ...noAccount, ...deposit({ hasCompletedDeposit: true, hasPendingDeposit: true }) }, 'Creating'],
    ['no account, deposit pending', { ...noAccount, ...deposit({ hasPendingDeposit: true }) }, 'DepositInProgress'],
    ['no account, no deposit', { ...noAccount, ...deposit({ hasNoDeposits: true }) }, 'ShouldDeposit'],
    ['no account, nothing known about deposits', noAccount, 'Deciding'],
  ])('%s -> %s', (_name, change, expected) => {
    expect(accountExistenceState({ ...base, ...change })).toBe(expected);
  });
});

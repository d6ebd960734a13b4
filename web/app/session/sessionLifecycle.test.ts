// @vitest-environment jsdom
// Waiting for a new account, and ending a session.
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { writeStoredSignature } from '../../core/storage/signatureVault';
import { useAppStore } from '../../core/store';
import { setRegisteredCache } from '../../tx';
import { resetSession } from './useResetSession';
import { ADDRESS_REQUIRED, CREATE_ACCOUNT_POLL_MS, waitForAccount } from './useCreateAccount';

describe('waiting for a new account', () => {
  it('polls every 3 s, counting failed answers as none, until an account exists', async () => {
    const answers = [Promise.reject(new Error('down')), Promise.resolve({ accounts: [] }), Promise.resolve({ accounts: [{ index: 5 }] })];
    answers[0].catch(() => {});
    const account = vi.fn(() => answers.shift()!);
    apiRegistry.accountApi = { account } as never;
    const sleep = vi.fn(async (_ms: number) => {});
    await waitForAccount('0xabc', sleep);
    expect(account).toHaveBeenCalledTimes(3);
    expect(sleep.mock.calls).toEqual([[CREATE_ACCOUNT_POLL_MS], [CREATE_ACCOUNT_POLL_MS]]);
    await expect(waitForAccount('')).rejects.toThrow(ADDRESS_REQUIRED);
  });
});

describe('session reset', () => {
  beforeEach(() => localStorage.clear());

  it('forgets every account’s key, the last account and the session’s address and preferences', async () => {
    await writeStoredSignature({ '5': { pk: 'a', seed: 'b' }, '6': { pk: 'c', seed: 'd' } });
    localStorage.setItem('lastAccountIndex', '5');
    localStorage.setItem('lastL1Address', '"0xabc"');
    setRegisteredCache(5, true);
    queryClient.setQueryData(['account', '0xabc'], [{ index: 5 }]);
    const state = useAppStore.getState();
    state.setPreference('mobileLoginL1Address', '0xabc');
    state.setPreference('authenticatedViaL1Changepubkey', true);
    useAppStore.setState({ accountIndex: 5, accountExistence: 'Exists', l1Address: '0xabc', userTier: 'premium' });

    await resetSession();

    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(localStorage.getItem('lastAccountIndex')).toBeNull();
    expect(localStorage.getItem('lastL1Address')).toBeNull();
    expect(queryClient.getQueryData(['isRegistered', 5])).toBeUndefined();
    expect(queryClient.getQueryData(['account', '0xabc'])).toBeUndefined();
    const after = useAppStore.getState();
    expect(after).toMatchObject({ accountIndex: 0, accountExistence: 'NoWallet', l1Address: '', userTier: null, accountTradingMode: null });
    expect(after.preferences).toMatchObject({ mobileLoginL1Address: '', authenticatedViaL1Changepubkey: false });
  });
});

// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { writeStoredSignature } from '../../core/storage/signatureVault';
import { isAccountRegistered, setRegisteredCache } from '../../tx';
import { checkStoredKey, recheckStoredKey } from './checkStoredKey';
import { adoptAccountKey, forgetSessionKeys } from './sessionKeys';

const signer = vi.hoisted(() => ({ createSignerClient: vi.fn(async (_args: unknown) => ({ pk: 'x' })) }));
vi.mock('../../tx', async (original) => ({
  ...(await original<typeof import('../../tx')>()),
  loadSignerModule: async () => {},
  createSignerClient: signer.createSignerClient,
}));

const A = 12;
const PK = 'ab'.repeat(40);
const serverKey = (public_key: string | null) => {
  apiRegistry.accountApi = {
    apikeys: vi.fn(async ({ api_key_index }: { api_key_index: number }) => ({
      api_keys: public_key === null ? [] : [{ api_key_index, public_key }],
    })),
  } as never;
};

beforeEach(async () => {
  localStorage.clear();
  queryClient.clear();
  signer.createSignerClient.mockClear();
  forgetSessionKeys();
  await writeStoredSignature({ [A]: { pk: PK, seed: 'seed-12' } });
});

describe('key check', () => {
  it('matches the stored key with the exchange’s and hands the seed to the signer', async () => {
    serverKey(`0x${PK.toUpperCase()}`);
    expect(await checkStoredKey(A)).toBe(true);
    expect(signer.createSignerClient).toHaveBeenCalledWith({ seed: 'seed-12', chainId: 304, accountIndex: A, nonce: 0, apiKeyIndex: 0 });
  });

  it.each([
    ['a different key on the exchange', () => serverKey('cd'.repeat(40))],
    ['no key on the exchange', () => serverKey(null)],
    [
      'a failing key request',
      () =>
        (apiRegistry.accountApi = {
          apikeys: vi.fn(async () => {
            throw new Error('down');
          }),
        } as never),
    ],
  ])('is false for %s', async (_name, arrange) => {
    arrange();
    expect(await checkStoredKey(A)).toBe(false);
    expect(signer.createSignerClient).not.toHaveBeenCalled();
  });

  it('is false without a stored key, and false (not a throw) when the signer fails', async () => {
    serverKey(PK);
    expect(await checkStoredKey(99)).toBe(false);
    signer.createSignerClient.mockRejectedValueOnce(new Error('module failed'));
    expect(await checkStoredKey(A)).toBe(false);
  });

  it('a cached true skips the check unless forced; a cached false never does', async () => {
    serverKey('cd'.repeat(40));
    setRegisteredCache(A, true);
    expect(await checkStoredKey(A)).toBe(true);
    expect(await checkStoredKey(A, true)).toBe(false);
    setRegisteredCache(A, false);
    expect(await checkStoredKey(A)).toBe(false);
  });

  it.each([
    ['this page’s key', 'ef'.repeat(40), 'page-seed'],
    ['the stored key another tab registered later', '12'.repeat(40), 'other-tab-seed'],
  ])('with a key in this page and another stored, the one the exchange lists is used: %s', async (_name, listed, seed) => {
    await adoptAccountKey(A, { pk: 'ef'.repeat(40), seed: 'page-seed' }, false);
    await writeStoredSignature({ [A]: { pk: '12'.repeat(40), seed: 'other-tab-seed' } });
    serverKey(listed);
    expect(await checkStoredKey(A, true)).toBe(true);
    expect(signer.createSignerClient).toHaveBeenCalledWith(expect.objectContaining({ seed }));
  });

  it('an impersonation token counts as registered without asking', async () => {
    localStorage.setItem('auth_token', 'handed-over');
    const apikeys = vi.fn();
    apiRegistry.accountApi = { apikeys } as never;
    expect(await checkStoredKey(A)).toBe(true);
    expect(apikeys).not.toHaveBeenCalled();
  });
});

describe('recheck after an unfinished change of this device’s key', () => {
  it.each([
    ['a key read that fails once is asked again, and the page signs again', 1, true],
    ['a key read that keeps failing leaves the account unregistered: the page asks to authenticate', 3, false],
  ])('%s', async (_name, failures, registered) => {
    let left = failures;
    const apikeys = vi.fn(async ({ api_key_index }: { api_key_index: number }) => {
      if (left-- > 0) throw new Error('down') as never;
      return { api_keys: [{ api_key_index, public_key: PK }] };
    });
    apiRegistry.accountApi = { apikeys } as never;
    setRegisteredCache(A, true);
    expect(await recheckStoredKey(A, 0)).toBe(registered);
    expect(isAccountRegistered(A)).toBe(registered);
    expect(signer.createSignerClient).toHaveBeenCalledTimes(registered ? 1 : 0);
  });
});

// @vitest-environment jsdom
// The authenticate run against fake key creation and registration.
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { readStoredSignature, writeStoredSignature } from '../../core/storage/signatureVault';
import { useAppStore } from '../../core/store';
import { CANCELED_SIGN_MESSAGE, isAccountRegistered, REGISTRATION_TIMEOUT, type CreatedApiKey } from '../../tx';
import { findAccountKey, forgetSessionKeys } from './sessionKeys';
import { accountHasNoOtherKey, authenticate, AuthStepError, needsL1Registration, type AuthDeps, type AuthRequest } from './authFlow';

const A = 31;
const created = (nonce: number, useL1 = false): CreatedApiKey => ({
  success: true,
  pubKeySuccess: true,
  pk: 'ab'.repeat(40),
  body: 'Register Quorlin Account…',
  seed: 'seed-31',
  nonce,
  useL1,
});

function deps(over: Partial<AuthDeps> = {}) {
  const d = {
    createApiKey: vi.fn(async () => created(5)),
    registerApiKey: vi.fn(async () => {}),
    isNewAccount: vi.fn(async () => true),
    switchToUnified: vi.fn(async () => {}),
    report: vi.fn(),
    track: vi.fn(),
    ...over,
  };
  return d;
}
const request = (over: Partial<AuthRequest> = {}): AuthRequest => ({
  accountIndex: A,
  l1Address: '0xabc',
  apiKeyIndex: 0,
  useL1: false,
  isEmbeddedWallet: false,
  rememberMe: true,
  cancel: { create: { current: false }, register: { current: false } },
  ...over,
});

beforeEach(() => {
  localStorage.clear();
  forgetSessionKeys();
  queryClient.clear();
  useAppStore.getState().setPreference('authenticatedViaL1Changepubkey', false);
});

describe('authenticate', () => {
  it('records the session and, with Remember me, the key next to the other accounts’ keys', async () => {
    await writeStoredSignature({ '9': { pk: 'pk9', seed: 'seed9' } });
    const d = deps({ createApiKey: vi.fn(async () => created(5, true)) });
    const phases: string[] = [];
    await authenticate(request(), d, (p) => phases.push(p));
    expect(phases).toEqual(['creating', 'registering', 'done']);
    expect(d.registerApiKey).toHaveBeenCalledWith(
      expect.objectContaining({
        accountIndex: A,
        nonce: 5,
        message: 'Register Quorlin Account…',
        pk: 'ab'.repeat(40),
        shouldRefreshKey: false,
        useL1: true,
      }),
    );
    expect(isAccountRegistered(A)).toBe(true);
    expect(localStorage.getItem('lastAccountIndex')).toBe('31');
    expect(localStorage.getItem('lastL1Address')).toBe('"0xabc"');
    expect(await readStoredSignature()).toEqual({
      found: true,
      value: { '9': { pk: 'pk9', seed: 'seed9' }, '31': { pk: 'ab'.repeat(40), seed: 'seed-31' } },
    });
    expect(useAppStore.getState().preferences.authenticatedViaL1Changepubkey).toBe(true);
    expect(d.track).toHaveBeenCalledWith('AUTHENTICATE_SUCCESS', { useL1: true });
  });

  it('without Remember me writes the last account and address but no key', async () => {
    await authenticate(request({ rememberMe: false }), deps());
    expect(localStorage.getItem('lastAccountIndex')).toBe('31');
    expect(localStorage.getItem('signature_v5')).toBeNull();
  });

  it('without Remember me an older stored seed of the account goes; the new key is the one in use', async () => {
    await writeStoredSignature({ [A]: { pk: 'old-pk', seed: 'old-seed' }, '9': { pk: 'pk9', seed: 'seed9' } });
    await authenticate(request({ rememberMe: false }), deps());
    expect(await readStoredSignature()).toEqual({ found: true, value: { '9': { pk: 'pk9', seed: 'seed9' } } });
    expect(await findAccountKey(A)).toEqual({ pk: 'ab'.repeat(40), seed: 'seed-31' });
  });

  it('a registration whose polls ran out is a failure and stores nothing', async () => {
    const d = deps({
      registerApiKey: vi.fn(async () => {
        throw new Error(REGISTRATION_TIMEOUT);
      }),
    });
    const run = authenticate(request(), d);
    await expect(run).rejects.toBeInstanceOf(AuthStepError);
    await expect(run).rejects.toMatchObject({ step: 'register', message: REGISTRATION_TIMEOUT });
    expect(isAccountRegistered(A)).toBe(false);
    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(localStorage.getItem('lastAccountIndex')).toBeNull();
    expect(d.report).toHaveBeenCalledOnce();
  });

  it('a refused or cancelled key creation never registers', async () => {
    const d = deps({
      createApiKey: vi.fn(async () => {
        throw new Error(CANCELED_SIGN_MESSAGE);
      }),
    });
    await expect(authenticate(request(), d)).rejects.toMatchObject({ step: 'create' });
    expect(d.registerApiKey).not.toHaveBeenCalled();
    expect(isAccountRegistered(A)).toBeUndefined();
  });

  it.each([
    ['a new account (nonce 0, no other key)', 0, true, true],
    ['an existing account’s first key in this slot', 0, false, false],
    ['a later key', 3, true, false],
  ])('switches to unified only for %s', async (_name, nonce, isNew, expected) => {
    const d = deps({ createApiKey: vi.fn(async () => created(nonce)), isNewAccount: vi.fn(async () => isNew) });
    await authenticate(request(), d);
    expect(d.switchToUnified).toHaveBeenCalledTimes(expected ? 1 : 0);
  });

  it('a failing unified switch does not fail the authentication', async () => {
    const d = deps({
      createApiKey: vi.fn(async () => created(0)),
      switchToUnified: vi.fn(async () => {
        throw new Error('nope');
      }),
    });
    await expect(authenticate(request(), d)).resolves.toBeTruthy();
  });
});

describe('helpers', () => {
  it('a new account has no used key in another slot; an unknown answer is not new', async () => {
    const keys = (api_keys: { api_key_index: number; public_key: string }[]) => ({ apikeys: vi.fn(async () => ({ api_keys })) });
    apiRegistry.accountApi = keys([
      { api_key_index: 1, public_key: '0x000' },
      { api_key_index: 0, public_key: 'ab' },
    ]) as never;
    expect(await accountHasNoOtherKey(A, 0)).toBe(true);
    apiRegistry.accountApi = keys([{ api_key_index: 2, public_key: 'cd'.repeat(40) }]) as never;
    expect(await accountHasNoOtherKey(A, 0)).toBe(false);
    apiRegistry.accountApi = {
      apikeys: vi.fn(async () => {
        throw new Error('down');
      }),
    } as never;
    expect(await accountHasNoOtherKey(A, 0)).toBe(false);
  });

  it('L1 mode follows the exchange’s two signature refusals', () => {
    expect(needsL1Registration(new Error('invalid signature'))).toBe(true);
    expect(needsL1Registration(new Error('Fail to L1 signature'))).toBe(true);
    expect(needsL1Registration(new Error('Timeout waiting for api key update'))).toBe(false);
    expect(needsL1Registration(null)).toBe(false);
  });
});

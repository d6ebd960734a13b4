// The token cache: handed-over tokens, registration, renewal under 600 s, account changes
// and creation failures.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { installFakeSigner } from '../testing/fakeSigner';
import { clearAuthTokenCache, getAuthToken } from './authToken';
import { setRegisteredCache } from './registration';

const state = vi.hoisted(() => ({ usable: true }));
vi.mock('../signer/signerModule', () => ({
  loadSignerModule: async () => {},
  waitForSigner: async () => true,
  signerUsable: () => state.usable,
}));

const NOW = 1_700_000_000_000;
const store = new Map<string, string>();
let signer: ReturnType<typeof installFakeSigner>;
let made: number;
let reports: Record<string, unknown>[];

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  store.clear();
  vi.stubGlobal('localStorage', { getItem: (k: string) => store.get(k) ?? null, setItem: () => {}, removeItem: () => {} });
  made = 0;
  signer = installFakeSigner({
    _createAuthToken: ([accountIndex, slot]) => {
      const deadline = Math.floor(Date.now() / 1000) + 3600;
      return { accountIndex, apiKeyIndex: slot, deadline, signature: 'ff', token: `${deadline}:${accountIndex}:${slot}:${++made}` };
    },
  });
  state.usable = true;
  clearAuthTokenCache();
  setRegisteredCache(12, true);
  setRegisteredCache(13, true);
  reports = [];
  coreConfig.captureException = (_e, tags) => (reports.push(tags ?? {}), '');
});
afterEach(() => {
  signer.uninstall();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('getAuthToken', () => {
  it('uses a handed-over token as it stands, an hour ahead, slot 0, without the signer', async () => {
    store.set('auth_token', 'handed-over');
    state.usable = false;
    expect(await getAuthToken(12)).toEqual({
      accountIndex: 12,
      deadline: NOW / 1000 + 3600,
      apiKeyIndex: 0,
      signature: '',
      token: 'handed-over',
    });
    expect(signer.calls).toHaveLength(0);
  });

  it.each([0, undefined, 99])('gives nothing for account %s (absent or not registered)', async (account) => {
    expect(await getAuthToken(account)).toBeUndefined();
    expect(signer.calls).toHaveLength(0);
  });

  it('reuses a token with 601 s left and renews one with 599 s left', async () => {
    const first = await getAuthToken(12);
    expect(first?.token).toMatch(/:12:0:1$/);
    vi.setSystemTime(NOW + (3600 - 601) * 1000);
    expect(await getAuthToken(12)).toBe(first);
    vi.setSystemTime(NOW + (3600 - 599) * 1000);
    expect((await getAuthToken(12))?.token).toMatch(/:2$/);
  });

  it('holds one token: another account replaces it, clearing forgets it', async () => {
    await getAuthToken(12);
    expect((await getAuthToken(13))?.accountIndex).toBe(13);
    expect((await getAuthToken(12))?.token).toMatch(/:3$/);
    clearAuthTokenCache();
    expect((await getAuthToken(12))?.token).toMatch(/:4$/);
  });

  it('before the module is loaded says so and gives nothing', async () => {
    state.usable = false;
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(await getAuthToken(12)).toBeUndefined();
    expect(errors).toHaveBeenCalledWith('Wasm is not loaded for creating auth token');
  });

  it('a refused creation is reported, gives nothing and keeps the cached token', async () => {
    const kept = await getAuthToken(12);
    vi.setSystemTime(NOW + 3500 * 1000);
    signer.uninstall();
    installFakeSigner({ _createAuthToken: () => ({ error: 'client is not created for the account index 12' }) });
    expect(await getAuthToken(12)).toBeUndefined();
    expect(reports.map((t) => t.error)).toEqual(['client is not created for the account index 12', 'create_auth_token_error']);
    vi.setSystemTime(NOW);
    expect(await getAuthToken(12)).toBe(kept);
  });
});

// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { getAuthToken, setStreamAuthTokenProvider, setStreamSignerWaiter, waitForSigner } from './authToken';

afterEach(() => {
  localStorage.clear();
  setStreamAuthTokenProvider(null);
  setStreamSignerWaiter(null);
});

describe('stream tokens', () => {
  it('uses a stored impersonation token as it stands, without waiting for the signer', async () => {
    localStorage.setItem('auth_token', 'imp:1:2:ff');
    const provider = vi.fn(async () => 'made');
    setStreamAuthTokenProvider(provider);
    setStreamSignerWaiter(() => new Promise(() => {}));
    expect(await getAuthToken(9)).toEqual({ token: 'imp:1:2:ff' });
    expect(await getAuthToken(0)).toBeNull();
    await waitForSigner();
    expect(provider).not.toHaveBeenCalled();
  });

  it.each([
    ['a made token', async () => 'tok', 5, { token: 'tok' }],
    ['no account', async () => 'tok', 0, null],
    ['a provider that yields nothing', async () => null, 5, null],
    ['a provider that fails', async () => Promise.reject(new Error('signer')), 5, null],
  ])('yields %s', async (_, provider, account, expected) => {
    setStreamAuthTokenProvider(provider);
    expect(await getAuthToken(account)).toEqual(expected);
  });
});

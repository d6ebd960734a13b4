import { describe, expect, it, vi } from 'vitest';
import { openDeviceLinkToken } from './deviceLinkToken';
import { generateDeviceLink, isSilentDeviceLinkFailure, NO_SESSION_KEY, STALE_SESSION_KEY, type GenerateDeps } from './generateDeviceLink';

const params = { accountIndex: 42, l1Address: '0xabc', origin: 'https://w.example', routeSymbol: 'ETH', forMobileApp: false };

function deps(over: Partial<GenerateDeps> = {}) {
  return {
    signMessage: vi.fn(async () => '0xsig'),
    fetchNextNonce: vi.fn(async () => 4),
    getChangePubKeyTransaction: vi.fn(async () => ({ body: 'Register…', pk: 'ab'.repeat(40) })),
    sendChangePubKey: vi.fn(async () => ({})),
    waitForSigner: vi.fn(async () => true),
    findAccountKey: vi.fn(async () => ({ pk: 'ab'.repeat(40), seed: 'seed-42' })),
    ...over,
  } as unknown as GenerateDeps & Record<string, ReturnType<typeof vi.fn>>;
}

describe('generating a device link', () => {
  it('registers the key in the QR slot and links a token that opens to the session’s key', async () => {
    const d = deps();
    const result = (await generateDeviceLink(params, d))!;
    expect(d.fetchNextNonce).toHaveBeenCalledWith({ accountIndex: 42, apiKeyIndex: 1 });
    expect(d.sendChangePubKey).toHaveBeenCalledWith({ accountIndex: 42, signature: '0xsig', nonce: 4, apiKeyIndex: 1 });
    expect(result.code).toMatch(/^[0-9a-zA-Z]{10}$/);
    expect(result.link).toMatch(/^https:\/\/w\.example\/trade\/ETH\/#d=/);
    const token = decodeURIComponent(result.link.split('#d=')[1]);
    expect(await openDeviceLinkToken(token, result.code)).toEqual({
      l1Address: '0xabc',
      accountIndex: 42,
      seed: 'seed-42',
      pk: 'ab'.repeat(40),
    });
  }, 30_000);

  it('a wallet refusal ends quietly, before anything is sent', async () => {
    const d = deps({ signMessage: vi.fn(async () => null) });
    expect(await generateDeviceLink(params, d)).toBeNull();
    expect(d.sendChangePubKey).not.toHaveBeenCalled();
  });

  it('a dialog closed while the wallet asks registers nothing, though the wallet signs', async () => {
    const dialog = new AbortController();
    const d = deps({
      signMessage: vi.fn(async () => {
        dialog.abort();
        return '0xsig';
      }),
    });
    expect(await generateDeviceLink({ ...params, signal: dialog.signal }, d)).toBeNull();
    expect(d.sendChangePubKey).not.toHaveBeenCalled();
  });

  it('without the session’s key the wallet is never asked', async () => {
    const d = deps({ findAccountKey: vi.fn(async () => null) });
    await expect(generateDeviceLink(params, d)).rejects.toThrow(NO_SESSION_KEY);
    expect(d.signMessage).not.toHaveBeenCalled();
    expect(d.sendChangePubKey).not.toHaveBeenCalled();
  });

  it('a key other than the one the signer holds is never handed over, and the wallet is not asked', async () => {
    const stale = { pk: 'cd'.repeat(40), seed: 'stale-seed' };
    const d = deps({
      findAccountKey: vi.fn(async (_account: number, pk?: string) => (pk === undefined || pk === stale.pk ? stale : null)),
    });
    await expect(generateDeviceLink(params, d)).rejects.toThrow(STALE_SESSION_KEY);
    expect(d.signMessage).not.toHaveBeenCalled();
    expect(d.sendChangePubKey).not.toHaveBeenCalled();
  });

  it.each([
    [{ code: 4001 }, true],
    [{ code: 21504, message: 'fail to l1 signature' }, true],
    [new Error('User Rejected the request'), true],
    [new Error('nonce too low'), false],
  ])('silent failure %o -> %s', (error, silent) => {
    expect(isSilentDeviceLinkFailure(error)).toBe(silent);
  });
});

// Making and registering an API key: the seed, the proof, the short cut, both register
// paths, polling, cancelling, and a registration that never shows failing.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { useAppStore } from '../../core/store';
import { installFakeExchange } from '../testing/fakeExchange';
import { installFakeSigner } from '../testing/fakeSigner';
import { createApiKey, GENERIC_TRY_AGAIN } from './createApiKey';
import { registerApiKey, REGISTRATION_POLL_L1_MS, REGISTRATION_POLL_MS } from './registerApiKey';

vi.mock('../signer/signerModule', () => ({ loadSignerModule: async () => {}, waitForSigner: async () => true, signerUsable: () => true }));

const A = 7;
const PK = 'ab'.repeat(40);
let ex: ReturnType<typeof installFakeExchange>;
let signer: ReturnType<typeof installFakeSigner>;
let reports: { error: unknown; tags?: Record<string, unknown> }[];

beforeEach(() => {
  ex = installFakeExchange();
  ex.setNonce(A, 4, 3);
  signer = installFakeSigner({ _createClient: () => ({ success: true, pubKeySuccess: true, pk: PK, prv: 'secret', body: 'register text' }) });
  reports = [];
  coreConfig.captureException = (error, tags) => (reports.push({ error, tags }), '');
  useAppStore.setState({ proof: null });
});
afterEach(() => {
  signer.uninstall();
  vi.useRealTimers();
});

describe('createApiKey', () => {
  const signature = '0x' + 'cd'.repeat(65); // 132 characters

  it('seeds the key with the signature and as many random hex characters, at the slot’s nonce', async () => {
    const signMessage = vi.fn(async (_text: string) => signature);
    const made = await createApiKey({ accountIndex: A, apiKeyIndex: 4 }, signMessage);
    expect(signMessage.mock.calls[0][0]).toMatch(/^Access Quorlin account\.\n\nOnly sign this message for a trusted client!\nChain ID: 304\n\nTimestamp: \d+\.$/);
    expect(made.seed).toHaveLength(264);
    expect(made.seed.startsWith(signature)).toBe(true);
    expect(made.seed.slice(132)).toMatch(/^[0-9a-f]{132}$/);
    expect(signer.calls[0]).toEqual({ name: '_createClient', args: [made.seed, 304, A, 3, 4] });
    expect(made).toMatchObject({ pk: PK, body: 'register text', nonce: 3, useL1: false });
    expect(made).not.toHaveProperty('prv');
    expect(useAppStore.getState().proof).toBeNull(); // slot 4 is not the slot in use
  });

  it('keeps the access text and signature as proof when the key is for the slot in use', async () => {
    ex.setNonce(A, 0, 0);
    await createApiKey({ accountIndex: A, apiKeyIndex: 0 }, async () => signature);
    expect(useAppStore.getState().proof).toMatchObject({ signature, message: expect.stringContaining('Access Quorlin') });
  });

  it.each([
    ['the wallet declines', async () => '', undefined, GENERIC_TRY_AGAIN],
    ['the user cancelled while the wallet was open', async () => signature, { current: true }, 'Canceled sign message'],
  ])('fails when %s', async (_name, signMessage, cancelRef, message) => {
    await expect(createApiKey({ accountIndex: A, apiKeyIndex: 4, cancelRef }, signMessage)).rejects.toThrow(message);
    expect(signer.calls).toHaveLength(0);
  });

  it('a failed nonce request fails with the generic text', async () => {
    ex.transactionApi.nextNonce.mockRejectedValueOnce(new Error('down'));
    await expect(createApiKey({ accountIndex: A, apiKeyIndex: 4 }, async () => signature)).rejects.toThrow(GENERIC_TRY_AGAIN);
  });
});

describe('registerApiKey', () => {
  const args = { accountIndex: A, apiKeyIndex: 4, message: 'register text', nonce: 3, pk: PK };
  const listKey = (pk: string) => ({ code: 200, api_keys: [{ api_key_index: 4, public_key: pk }] });

  it('sends nothing when the exchange already shows the key', async () => {
    ex.accountApi.apikeys.mockResolvedValue(listKey(PK));
    const signMessage = vi.fn();
    await registerApiKey(args, { signMessage });
    expect(signMessage).not.toHaveBeenCalled();
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });

  it('on the rollup: the wallet signs the text, the key change goes unconfirmed, then polls every 2 s', async () => {
    vi.useFakeTimers();
    ex.accountApi.apikeys.mockResolvedValueOnce(listKey('0x00')).mockRejectedValueOnce(new Error('down')).mockResolvedValueOnce(listKey(PK));
    let done = false;
    const registering = registerApiKey(args, { signMessage: async () => '0xwallet' }).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(signer.calls[0]).toEqual({ name: '_signChangePubKey', args: [A, '0xwallet', 3, 4] });
    expect(ex.transactionApi.sendTx.mock.calls[0][0].tx_type).toBe(8);
    await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS);
    await registering;
    expect(ex.accountApi.apikeys).toHaveBeenCalledTimes(3);
  });

  it('through the contract: "0x" and the key go to the wallet, polls every 10 s', async () => {
    vi.useFakeTimers();
    ex.accountApi.apikeys.mockResolvedValueOnce(listKey('0x00')).mockResolvedValueOnce(listKey(PK));
    const changePubKeyOnL1 = vi.fn(async () => '0xethhash');
    const registering = registerApiKey({ ...args, useL1: true }, { signMessage: vi.fn(), changePubKeyOnL1 });
    await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_L1_MS);
    await registering;
    expect(changePubKeyOnL1).toHaveBeenCalledWith({ accountIndex: A, apiKeyIndex: 4, pubKey: `0x${PK}` });
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });

  it('an empty registration signature fails with "Failed to sign message"', async () => {
    await expect(registerApiKey(args, { signMessage: async () => null })).rejects.toThrow('Failed to sign message');
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });

  it('a registration signature that arrives after cancel is dropped: nothing is signed or posted, no key shows', async () => {
    const cancelRef = { current: false };
    const signMessage = vi.fn(async () => {
      cancelRef.current = true; // the user cancels while the wallet prompt is open
      return '0xlate';
    });
    await expect(registerApiKey({ ...args, cancelRef }, { signMessage })).rejects.toThrow('Canceled sign message');
    expect(signMessage).toHaveBeenCalledOnce();
    expect(signer.calls).toHaveLength(0);
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
    expect(ex.accountApi.apikeys).toHaveBeenCalledOnce(); // only the check before asking the wallet
  });

  it('a cancel before the wallet is asked never opens the prompt', async () => {
    const signMessage = vi.fn(async () => '0xw');
    const changePubKeyOnL1 = vi.fn(async () => '0xeth');
    for (const useL1 of [false, true]) {
      await expect(registerApiKey({ ...args, useL1, cancelRef: { current: true } }, { signMessage, changePubKeyOnL1 })).rejects.toThrow('Canceled sign message');
    }
    expect(signMessage).not.toHaveBeenCalled();
    expect(changePubKeyOnL1).not.toHaveBeenCalled();
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });

  it('a cancel during polling stops at the next poll', async () => {
    vi.useFakeTimers();
    const cancelRef = { current: false };
    const registering = registerApiKey({ ...args, cancelRef }, { signMessage: async () => '0xw' }).catch((e: Error) => e);
    await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS * 3);
    cancelRef.current = true;
    await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS);
    expect(((await registering) as Error).message).toBe('Canceled sign message');
    expect(ex.accountApi.apikeys.mock.calls.length).toBeLessThanOrEqual(5);
  });

  it('a key that never shows after 30 polls is reported and fails', async () => {
    vi.useFakeTimers();
    const registering = registerApiKey(args, { signMessage: async () => '0xw' }).catch((e: Error) => e);
    await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS * 30);
    expect(((await registering) as Error).message).toBe('Timeout waiting for api key update');
    expect(ex.accountApi.apikeys).toHaveBeenCalledTimes(31);
    expect(reports.at(-1)?.tags).toEqual({ accountIndex: A, apiKeyIndex: 4, useL1: false });
  });
});

// Making and registering an API key: the seed, the proof, the short cut, both register
// paths, polling, cancelling, a registration that never shows failing, and which signer holds
// the new key meanwhile (one of its own; the page's only once the key is live at its slot).
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { useAppStore } from '../../core/store';
import { installFakeExchange } from '../testing/fakeExchange';
import type { RunSigner } from '../signer/signerCall';
import { installFakeSigner } from '../testing/fakeSigner';
import { createApiKey, GENERIC_TRY_AGAIN } from './createApiKey';
import { registerApiKey, REGISTRATION_POLL_L1_MS, REGISTRATION_POLL_MS } from './registerApiKey';

vi.mock('../signer/signerModule', () => ({ loadSignerModule: async () => {}, waitForSigner: async () => true, signerUsable: () => true }));
// Each detached instance publishes on this object; `installFakeSigner(..., aside)` answers there.
const aside = vi.hoisted(() => ({ target: {}, starts: 0 }));
vi.mock('../signer/detachedSigner', async () => {
  const { runSignerOn } = await import('../signer/signerCall');
  return {
    withDetachedSigner: async (work: (run: RunSigner) => Promise<unknown>) => {
      aside.starts++;
      return work((name, ...args) => runSignerOn(aside.target, name, ...args));
    },
  };
});

const A = 7;
const PK = 'ab'.repeat(40);
let ex: ReturnType<typeof installFakeExchange>;
/** The page's signer, and the one the key is made in. */
let signer: ReturnType<typeof installFakeSigner>;
let detached: ReturnType<typeof installFakeSigner>;
let reports: { error: unknown; tags?: Record<string, unknown> }[];

beforeEach(() => {
  ex = installFakeExchange();
  ex.setNonce(A, 4, 3);
  const client = () => ({ success: true, pubKeySuccess: true, pk: PK, prv: 'secret', body: 'register text' });
  signer = installFakeSigner({ _createClient: client });
  detached = installFakeSigner({ _createClient: client }, aside.target);
  reports = [];
  coreConfig.captureException = (error, tags) => (reports.push({ error, tags }), '');
  useAppStore.setState({ proof: null });
});
afterEach(() => {
  signer.uninstall();
  detached.uninstall();
  vi.useRealTimers();
});

describe('createApiKey', () => {
  const signature = '0x' + 'cd'.repeat(65); // 132 characters

  it('seeds the key with the signature and as many random hex characters, at the slot’s nonce', async () => {
    const signMessage = vi.fn(async (_text: string) => signature);
    const made = await createApiKey({ accountIndex: A, apiKeyIndex: 4 }, signMessage);
    expect(signMessage.mock.calls[0][0]).toMatch(
      /^Access Quorlin account\.\n\nOnly sign this message for a trusted client!\nChain ID: 304\n\nTimestamp: \d+\.$/,
    );
    expect(made.seed).toHaveLength(264);
    expect(made.seed.startsWith(signature)).toBe(true);
    expect(made.seed.slice(132)).toMatch(/^[0-9a-f]{132}$/);
    expect(detached.calls[0]).toEqual({ name: '_createClient', args: [made.seed, 304, A, 3, 4] });
    // The page goes on signing with its own key.
    expect(signer.calls).toEqual([]);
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
    expect(detached.calls).toHaveLength(0);
  });

  it('a failed nonce request fails with the generic text', async () => {
    ex.transactionApi.nextNonce.mockRejectedValueOnce(new Error('down'));
    await expect(createApiKey({ accountIndex: A, apiKeyIndex: 4 }, async () => signature)).rejects.toThrow(GENERIC_TRY_AGAIN);
  });
});

describe('registerApiKey', () => {
  const args = { accountIndex: A, apiKeyIndex: 4, message: 'register text', nonce: 3, pk: PK, seed: 'seed-7' };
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
    ex.accountApi.apikeys
      .mockResolvedValueOnce(listKey('0x00'))
      .mockRejectedValueOnce(new Error('down'))
      .mockResolvedValueOnce(listKey(PK));
    let done = false;
    const registering = registerApiKey(args, { signMessage: async () => '0xwallet' }).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(0);
    // Signed by the new key, in a signer of its own.
    expect(detached.calls).toEqual([
      { name: '_createClient', args: ['seed-7', 304, A, 3, 4] },
      { name: '_signChangePubKey', args: [A, '0xwallet', 3, 4] },
    ]);
    expect(signer.calls).toEqual([]);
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
    expect(detached.calls).toHaveLength(0);
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
    expect(ex.accountApi.apikeys).toHaveBeenCalledOnce(); // only the check before asking the wallet
  });

  it('a cancel before the wallet is asked never opens the prompt', async () => {
    const signMessage = vi.fn(async () => '0xw');
    const changePubKeyOnL1 = vi.fn(async () => '0xeth');
    for (const useL1 of [false, true]) {
      await expect(registerApiKey({ ...args, useL1, cancelRef: { current: true } }, { signMessage, changePubKeyOnL1 })).rejects.toThrow(
        'Canceled sign message',
      );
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

describe('which key the page signs with', () => {
  const listKey = (slot: number, pk: string) => ({ code: 200, api_keys: [{ api_key_index: slot, public_key: pk }] });
  const args = (slot: number) => ({
    accountIndex: A,
    apiKeyIndex: slot,
    shouldRefreshKey: true,
    message: 'register text',
    nonce: 3,
    pk: PK,
    seed: 'seed-7',
  });

  it.each([
    ['a user key (slot 4)', 4, []],
    ["this device's own slot (0)", 0, [{ name: '_createClient', args: ['seed-7', 304, A, 0, 0] }]],
  ])(
    '%s: the page keeps its own key until the exchange shows the new one, then only its own slot changes hands',
    async (_name, slot, handedOver) => {
      vi.useFakeTimers();
      ex.accountApi.apikeys.mockResolvedValueOnce(listKey(slot, '0x00')).mockResolvedValue(listKey(slot, PK));
      const registering = registerApiKey(args(slot), { signMessage: async () => '0xwallet' });
      await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS);
      expect(ex.transactionApi.sendTx).toHaveBeenCalledOnce();
      // Sent and polled once: not live yet, the page's signer untouched.
      expect(signer.calls).toEqual([]);
      await vi.advanceTimersByTimeAsync(REGISTRATION_POLL_MS);
      await registering;
      expect(signer.calls).toEqual(handedOver);
    },
  );

  it('a key already live at the page’s own slot is handed over without a send; at a user slot nothing changes', async () => {
    ex.accountApi.apikeys.mockResolvedValue(listKey(0, PK));
    await registerApiKey({ ...args(0), shouldRefreshKey: false }, { signMessage: vi.fn() });
    expect(signer.calls.map((c) => c.name)).toEqual(['_createClient']);
    ex.accountApi.apikeys.mockResolvedValue(listKey(4, PK));
    await registerApiKey({ ...args(4), shouldRefreshKey: false }, { signMessage: vi.fn() });
    expect(signer.calls).toHaveLength(1);
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });

  it('a seed that does not make the key being registered sends nothing', async () => {
    detached.uninstall();
    detached = installFakeSigner(
      { _createClient: () => ({ success: true, pubKeySuccess: true, pk: 'cd'.repeat(40), body: 'x' }) },
      aside.target,
    );
    await expect(registerApiKey(args(4), { signMessage: async () => '0xwallet' })).rejects.toThrow('the seed does not make the key');
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });
});

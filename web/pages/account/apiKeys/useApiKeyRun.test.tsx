// @vitest-environment jsdom
// The generate dialog's run against a fake exchange and fake signers: however it ends, the page
// signs with a key the exchange holds. A user key never reaches the page's signer; a refresh of
// this device's own slot reaches it only once registered, and its seed is stored only where the
// old one was.
import 'fake-indexeddb/auto';
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { queryClient } from '../../../core/queryClient';
import { readStoredSignature, writeStoredSignature } from '../../../core/storage/signatureVault';
import { isAccountRegistered } from '../../../tx';
import type { RunSigner } from '../../../tx/signer/signerCall';
import { installFakeExchange } from '../../../tx/testing/fakeExchange';
import { installFakeSigner } from '../../../tx/testing/fakeSigner';
import { adoptAccountKey, forgetSessionKeys } from '../../../app/session/sessionKeys';
import { useAppStore } from '../../../core/store';
import { useApiKeyRun } from './useApiKeyRun';

type Exit =
  | 'completes'
  | 'cancel during the nonce fetch'
  | 'cancel while the signer loads'
  | 'cancel during the last poll'
  | 'wallet declines the registration';

const hooks = vi.hoisted(() => ({
  target: {},
  beforeUse: () => {},
  signMessage: vi.fn(async (_text: string): Promise<string> => '0x' + 'cd'.repeat(65)),
}));
vi.mock('../../../tx/signer/signerModule', () => ({
  loadSignerModule: async () => {},
  waitForSigner: async () => true,
  signerUsable: () => true,
}));
vi.mock('../../../tx/signer/detachedSigner', async () => {
  const { runSignerOn } = await import('../../../tx/signer/signerCall');
  return {
    withDetachedSigner: async (work: (run: RunSigner) => Promise<unknown>) => {
      hooks.beforeUse();
      return work((name, ...args) => runSignerOn(hooks.target, name, ...args));
    },
  };
});
vi.mock('../../../app/session/walletHooks', () => ({ useSignMessage: () => hooks.signMessage }));
vi.mock('../../../app/ui/toastApiError', () => ({ toastApiError: vi.fn() }));

const A = 9;
const OLD = { pk: '0a'.repeat(40), seed: 'old-seed' };
const NEW_PK = 'ab'.repeat(40);
const EXITS: [Exit, boolean][] = [
  ['completes', true],
  ['cancel during the nonce fetch', false],
  ['cancel while the signer loads', false],
  ['cancel during the last poll', true],
  ['wallet declines the registration', false],
];

let page: ReturnType<typeof installFakeSigner>;
let aside: ReturnType<typeof installFakeSigner>;
let ex: ReturnType<typeof installFakeExchange>;

/** The exchange's keys: a key change it accepts is live at once, as the local exchange's is. */
function exchangeKeys(onRead: (slot: number, pk: string | undefined) => void) {
  const live = new Map<number, string>([[0, OLD.pk]]);
  ex.transactionApi.sendTx.mockImplementation(async ({ tx_type }) => {
    if (tx_type === 8) live.set(Number(aside.calls.find((c) => c.name === '_signChangePubKey')?.args[3]), NEW_PK);
    return { code: 200, tx_hash: 'h' };
  });
  ex.accountApi.apikeys.mockImplementation(async ({ api_key_index }) => {
    const pk = live.get(api_key_index ?? -1);
    onRead(api_key_index ?? -1, pk);
    return { code: 200, api_keys: pk ? [{ api_key_index: api_key_index!, public_key: pk }] : [] };
  });
}

beforeEach(() => {
  localStorage.clear();
  queryClient.clear();
  forgetSessionKeys();
  useAppStore.setState({ accountIndex: A });
  ex = installFakeExchange();
  page = installFakeSigner({ _createClient: () => ({ success: true, pubKeySuccess: true, pk: OLD.pk, body: '' }) });
  aside = installFakeSigner(
    {
      _createClient: () => ({ success: true, pubKeySuccess: true, pk: NEW_PK, body: 'register text' }),
      _getApiKeyPrivateKey: () => ({ prv: 'p'.repeat(80) }),
    },
    hooks.target,
  );
  hooks.beforeUse = () => {};
  hooks.signMessage.mockReset().mockResolvedValue('0x' + 'cd'.repeat(65));
  vi.useFakeTimers({ toFake: ['setTimeout'] });
});
afterEach(() => {
  page.uninstall();
  aside.uninstall();
  vi.useRealTimers();
});

async function run(slot: number, exit: Exit) {
  const { result } = renderHook(() => useApiKeyRun());
  const cancel = () => result.current.reset();
  if (exit === 'cancel during the nonce fetch')
    ex.transactionApi.nextNonce.mockImplementationOnce(async () => (cancel(), { code: 200, nonce: 0 }));
  if (exit === 'cancel while the signer loads') hooks.beforeUse = () => ((hooks.beforeUse = () => {}), cancel());
  if (exit === 'wallet declines the registration')
    hooks.signMessage.mockResolvedValueOnce('0x' + 'cd'.repeat(65)).mockResolvedValueOnce('');
  exchangeKeys((read, pk) => {
    if (exit === 'cancel during the last poll' && read === slot && pk === NEW_PK) cancel();
  });
  let done = false;
  await act(async () => {
    const running = result.current.start(slot, null, null).then(() => (done = true));
    for (let i = 0; i < 10 && !done; i++) await vi.advanceTimersByTimeAsync(2_000);
    await running;
  });
  const newSeed = aside.calls.find((c) => c.name === '_createClient')?.args[0];
  return { pageGotNewKey: page.calls.some((c) => c.name === '_createClient' && c.args[0] === newSeed), newSeed };
}

describe('a user key', () => {
  it.each(EXITS)('%s: the page keeps signing with its own key', async (exit) => {
    const { pageGotNewKey } = await run(4, exit);
    expect(pageGotNewKey).toBe(false);
    expect(page.calls.filter((c) => c.name === '_createClient')).toEqual([]);
  });
});

describe("a refresh of this device's own slot", () => {
  it.each(EXITS)('%s: the page takes the new key only once the exchange holds it', async (exit, registered) => {
    await writeStoredSignature({ [A]: OLD });
    const { pageGotNewKey } = await run(0, exit);
    expect(pageGotNewKey).toBe(registered);
    if (registered) expect(isAccountRegistered(A)).toBe(true);
  });

  it.each([
    ['remembered', true],
    ['signed in without "Remember me"', false],
  ])('%s: the new seed is stored only where the old one was', async (_name, remembered) => {
    if (remembered) await writeStoredSignature({ [A]: OLD });
    else await adoptAccountKey(A, OLD, false);
    const { newSeed } = await run(0, 'completes');
    const stored = await readStoredSignature();
    expect(stored.found ? stored.value[String(A)] : undefined).toEqual(remembered ? { pk: NEW_PK, seed: newSeed } : undefined);
  });
});

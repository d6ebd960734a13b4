// Loading the real signer.wasm from Node: once, streaming or from the whole file, readiness,
// a failed load that hangs nothing, and the first token from a real client.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';

const WASM = resolve(__dirname, '../../../build/wasm/signer/signer.wasm');
const built = existsSync(WASM);
if (!built) console.warn(`signer.wasm is not built (${WASM}): skipping the loader tests`);

function serve(contentType: string | null, status = 200) {
  const bytes = built ? readFileSync(WASM) : new Uint8Array();
  const fetch = vi.fn(async () =>
    status === 200
      ? new Response(bytes, { headers: contentType ? { 'content-type': contentType } : {} })
      : new Response('missing', { status }),
  );
  vi.stubGlobal('fetch', fetch);
  return fetch;
}

function storage(entries: Record<string, string> = {}) {
  const map = new Map(Object.entries(entries));
  vi.stubGlobal('localStorage', {
    getItem: (k: string) => map.get(k) ?? null,
    setItem: (k: string, v: string) => map.set(k, v),
    removeItem: (k: string) => map.delete(k),
  });
}

async function freshBridge() {
  vi.resetModules();
  return {
    module: await import('./signerModule'),
    auth: await import('../auth/authToken'),
    registration: await import('../auth/registration'),
    client: await import('../keys/signerClient'),
    detached: await import('./detachedSigner'),
    call: await import('./signerCall'),
  };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

// Compiling the module takes seconds when the machine is busy.
describe.skipIf(!built)('loadSignerModule', { timeout: 30_000 }, () => {
  it('loads once by streaming, publishes the functions, and is ready 10 ms after start', async () => {
    const fetch = serve('application/wasm');
    storage();
    const { module } = await freshBridge();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    // The ready delay runs on a controlled clock: a busy machine must not decide the outcome.
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    try {
      const first = module.loadSignerModule();
      expect(module.loadSignerModule()).toBe(first);
      await first;
      expect(fetch).toHaveBeenCalledTimes(1);
      expect(fetch).toHaveBeenCalledWith(module.SIGNER_MODULE_URL);
      expect(typeof (globalThis as Record<string, unknown>)._signCreateOrder).toBe('function');
      let ready = false;
      void module.waitForSigner().then(() => (ready = true));
      await vi.advanceTimersByTimeAsync(9);
      expect(ready).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(ready).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });

  it('falls back to the whole file when streaming refuses the answer', async () => {
    const fetch = serve('text/plain');
    storage();
    const { module } = await freshBridge();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    await module.loadSignerModule();
    expect(fetch).toHaveBeenCalledTimes(2);
    await expect(module.waitForSigner()).resolves.toBe(true);
  });

  it('a failed load settles readiness with the error, and tokens are simply not made', async () => {
    serve(null, 404);
    storage();
    const { module, auth, registration } = await freshBridge();
    const waiting = module.waitForSigner();
    await expect(module.loadSignerModule()).rejects.toThrow('signer module download failed: 404');
    await expect(waiting).rejects.toThrow('404');
    registration.setRegisteredCache(12, true);
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(auth.getAuthToken(12)).resolves.toBeUndefined();
    expect(errors).toHaveBeenCalledWith('Wasm is not loaded for creating auth token');
  });

  it('a client made from a seed signs tokens for its account and slot', async () => {
    serve('application/wasm');
    storage({ apiKeyIndex: '3' });
    const { module, auth, registration, client } = await freshBridge();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    await module.loadSignerModule();
    const made = await client.createSignerClient({ seed: '0x' + '11'.repeat(40), accountIndex: 12, nonce: 0, apiKeyIndex: 3 });
    expect(made).toMatchObject({ success: true, pubKeySuccess: true });
    expect(made.pk).toMatch(/^[0-9a-f]{80}$/);
    expect(made).not.toHaveProperty('prv');
    registration.setRegisteredCache(12, true);
    const token = await auth.getAuthToken(12);
    expect(token?.token).toMatch(new RegExp(`^${token?.deadline}:12:3:[0-9a-f]{160}$`));
    expect(token!.deadline - Date.now() / 1000).toBeGreaterThan(3590);
  });
});

describe.skipIf(!built)('withDetachedSigner', { timeout: 30_000 }, () => {
  it('makes a key in an instance of its own, from the same download, and leaves the page’s client as it was', async () => {
    const fetch = serve('application/wasm');
    storage({ apiKeyIndex: '3' });
    const { module, client, detached, call } = await freshBridge();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    await module.loadSignerModule();
    const own = await client.createSignerClient({ seed: '0x' + '11'.repeat(40), accountIndex: 12, nonce: 0, apiKeyIndex: 3 });
    const aside = await detached.withDetachedSigner((run) =>
      client.createSignerClient({ seed: '0x' + '22'.repeat(40), accountIndex: 12, nonce: 0, apiKeyIndex: 4 }, run),
    );
    expect(aside.pk).toMatch(/^[0-9a-f]{80}$/);
    expect(aside.pk).not.toBe(own.pk);
    // The page's module still signs account 12 with its own key.
    const { pk } = await call.runSigner<{ pk: string }>('_getChangePubKeyTransaction', 12, 0, 3);
    expect(pk).toBe(own.pk);
    expect(fetch).toHaveBeenCalledTimes(1);
  });
});

describe('waitForSigner', () => {
  it('with an impersonation token resolves at once and loads nothing', async () => {
    const fetch = serve('application/wasm');
    storage({ auth_token: 'handed-over' });
    const { module } = await freshBridge();
    await expect(module.waitForSigner()).resolves.toBe(true);
    expect(fetch).not.toHaveBeenCalled();
  });
});

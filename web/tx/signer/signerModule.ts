// Loads and starts the signing module once per page, and tells when it is ready.
import { isImpersonating } from '../../core/storage/accessors';
import { SIGNER_RUNTIME_GLOBAL, SignerRuntime } from '../runtime';

/** The module file, served with the page's own assets. */
export const SIGNER_MODULE_URL = `${import.meta.env?.BASE_URL ?? '/'}signer.wasm`;
/** The module's background tasks settle this long after start. */
const READY_DELAY_MS = 10;

type RuntimeObject = { importObject: unknown; run(instance: WebAssembly.Instance): void };
type RuntimeConstructor = new () => RuntimeObject;

type LoadState = 'idle' | 'loading' | 'ready' | 'failed';
let state: LoadState = 'idle';
let loading: Promise<void> | undefined;
let loadError: unknown;

// Created up front so a wait that starts before any load still settles with it.
let settleReadiness!: { resolve(v: true): void; reject(e: unknown): void };
const readiness = new Promise<true>((resolve, reject) => {
  settleReadiness = { resolve, reject };
});
readiness.catch(() => {});

/** The runtime object's constructor the page put on the window at start-up, else the bundled one. */
function runtimeConstructor(): RuntimeConstructor {
  const onWindow = (globalThis as Record<string, unknown>)[SIGNER_RUNTIME_GLOBAL];
  return (typeof onWindow === 'function' ? onWindow : SignerRuntime) as RuntimeConstructor;
}

async function download(): Promise<Response> {
  const response = await fetch(SIGNER_MODULE_URL);
  if (!response.ok) throw new Error(`signer module download failed: ${response.status}`);
  return response;
}

async function instantiate(imports: WebAssembly.Imports): Promise<WebAssembly.Instance> {
  if (typeof WebAssembly.instantiateStreaming === 'function') {
    try {
      return (await WebAssembly.instantiateStreaming(download(), imports)).instance;
    } catch {
      // Wrong content type, a proxy that buffers, or no streaming compile: take the whole file.
    }
  }
  const bytes = await (await download()).arrayBuffer();
  return (await WebAssembly.instantiate(bytes, imports)).instance;
}

/** Loads and starts the module; later calls share the first load, including its failure. */
export function loadSignerModule(): Promise<void> {
  if (loading) return loading;
  state = 'loading';
  loading = (async () => {
    const runtime = new (runtimeConstructor())();
    const instance = await instantiate(runtime.importObject as WebAssembly.Imports);
    runtime.run(instance);
  })();
  loading.then(
    () =>
      setTimeout(() => {
        state = 'ready';
        settleReadiness.resolve(true);
      }, READY_DELAY_MS),
    (error: unknown) => {
      state = 'failed';
      loadError = error;
      settleReadiness.reject(error);
    },
  );
  return loading;
}

/** True once the module is started; rejects with the load error when loading failed. */
export function waitForSigner(): Promise<true> {
  return isImpersonating() ? Promise.resolve(true) : readiness;
}

/** Whether a load was started and has not failed (a token can be made, perhaps after waiting). */
export const signerUsable = (): boolean => state === 'loading' || state === 'ready';
export const signerLoadState = (): LoadState => state;
export const signerLoadError = (): unknown => loadError;

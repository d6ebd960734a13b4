// Loads and starts the signing module once per page, and tells when it is ready.
import { isImpersonating } from '../../core/storage/accessors';
import { SIGNER_RUNTIME_GLOBAL, SignerRuntime } from '../runtime';

/** The module file, served with the page's own assets. */
export const SIGNER_MODULE_URL = `${import.meta.env?.BASE_URL ?? '/'}signer.wasm`;
/** The module's background tasks settle this long after start. */
const READY_DELAY_MS = 10;

type RuntimeObject = { importObject: unknown; run(instance: WebAssembly.Instance): void };
/** `target`: where the functions go; the page's global object unless given. */
type RuntimeConstructor = new (options?: { target?: object }) => RuntimeObject;

type LoadState = 'idle' | 'loading' | 'ready' | 'failed';
let state: LoadState = 'idle';
let loading: Promise<void> | undefined;
let loadError: unknown;
/** The compiled module of the page's load, for instances of its own (`startDetachedSigner`). */
let compiled: WebAssembly.Module | undefined;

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
  let made: WebAssembly.WebAssemblyInstantiatedSource | undefined;
  if (typeof WebAssembly.instantiateStreaming === 'function') {
    try {
      made = await WebAssembly.instantiateStreaming(download(), imports);
    } catch {
      // Wrong content type, a proxy that buffers, or no streaming compile: take the whole file.
    }
  }
  made ??= await WebAssembly.instantiate(await (await download()).arrayBuffer(), imports);
  compiled = made.module;
  return made.instance;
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

/**
 * Starts another instance of the module, apart from the page's, publishing its functions on
 * `target` only: the clients it makes never sign what the page sends. Compiled once, with the
 * page's own load.
 */
export async function startDetachedSigner(target: object): Promise<void> {
  await loadSignerModule();
  if (!compiled) throw new Error('signer module is not compiled');
  const runtime = new (runtimeConstructor())({ target });
  runtime.run(await WebAssembly.instantiate(compiled, runtime.importObject as WebAssembly.Imports));
}

/** True once the module is started; rejects with the load error when loading failed. */
export function waitForSigner(): Promise<true> {
  return isImpersonating() ? Promise.resolve(true) : readiness;
}

/** Whether a load was started and has not failed (a token can be made, perhaps after waiting). */
export const signerUsable = (): boolean => state === 'loading' || state === 'ready';
export const signerLoadState = (): LoadState => state;
export const signerLoadError = (): unknown => loadError;

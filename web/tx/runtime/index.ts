// The signing module's page runtime: the runtime object the page puts on the window at
// start-up, and a loader that instantiates signer.wasm with it and publishes the functions.

import { SignerRuntime, type SignerRuntimeOptions } from './signerRuntime';

export { MODULE_FAILURE_PREFIX, SignerRuntime } from './signerRuntime';
export type { DeferredCall, SignerFunction, SignerResult, SignerRuntimeOptions } from './signerRuntime';
export { SIGNER_FUNCTION_NAMES, type SignerFunctionName } from './functionNames';

/** The window member under which the page finds the runtime object's constructor. */
export const SIGNER_RUNTIME_GLOBAL = 'QuorlinSignerRuntime';

export function installSignerRuntime(target: object = globalThis): void {
  Object.defineProperty(target, SIGNER_RUNTIME_GLOBAL, { value: SignerRuntime, configurable: true, writable: true });
}

export type SignerSource = BufferSource | Response | PromiseLike<Response>;

function isResponse(source: unknown): source is Response | PromiseLike<Response> {
  return (typeof Response !== 'undefined' && source instanceof Response) || typeof (source as PromiseLike<Response>)?.then === 'function';
}

/**
 * Instantiates signer.wasm (compiling while it downloads when given a response and the
 * platform can, else from the whole file) and starts it, publishing the 29 functions.
 */
export async function instantiateSigner(source: SignerSource, options: SignerRuntimeOptions = {}): Promise<SignerRuntime> {
  const runtime = new SignerRuntime(options);
  // The import object is typed by the host functions it holds; WebAssembly takes them untyped.
  const imports = runtime.importObject as unknown as WebAssembly.Imports;
  let instance: WebAssembly.Instance;
  if (isResponse(source)) {
    const response = await source;
    if (!response.ok) throw new Error(`signer module download failed: ${response.status}`);
    try {
      if (typeof WebAssembly.instantiateStreaming !== 'function') throw new Error('no streaming');
      instance = (await WebAssembly.instantiateStreaming(response.clone(), imports)).instance;
    } catch {
      instance = (await WebAssembly.instantiate(await response.arrayBuffer(), imports)).instance;
    }
  } else {
    instance = (await WebAssembly.instantiate(source, imports)).instance;
  }
  runtime.run(instance);
  return runtime;
}

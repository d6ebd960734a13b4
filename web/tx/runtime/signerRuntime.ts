// The runtime object of the signing module: its import object and its start routine.
// Starting publishes the module's 27 functions on the page's global object; each returns
// a deferred call whose promise resolves with a plain result object and never rejects.

import { encodeArgs } from './argEncoding';
import { SIGNER_FUNCTION_NAMES } from './functionNames';
import { makeModuleImports, type ModuleImports } from './moduleImports';
import { TaskQueue } from './taskQueue';

export type SignerResult = Record<string, unknown>;
export type DeferredCall = () => Promise<SignerResult>;
export type SignerFunction = (...args: unknown[]) => DeferredCall;

interface SignerExports {
  memory: WebAssembly.Memory;
  _initialize?: () => void;
  q_alloc(size: number): number;
  q_free(ptr: number): void;
  q_output(): number;
  q_clear_output(): void;
  q_start(): void;
  q_prepare(fn: number, ptr: number, length: number): number;
  q_run(fn: number, ptr: number, length: number): number;
}

const OUTPUT_CONVERTED = 0;
/** No call needs more; larger ones are refused before they reach the module's heap. */
const MAX_ARGUMENT_BYTES = 4 * 1024 * 1024;
const utf8 = new TextDecoder();

/** Prefix of the error text when the module itself trapped rather than refused. */
export const MODULE_FAILURE_PREFIX = 'signer module failed: ';

function errorResult(error: unknown): SignerResult {
  if (error instanceof WebAssembly.RuntimeError) return { error: MODULE_FAILURE_PREFIX + error.message };
  return { error: error instanceof Error ? error.message : String(error) };
}

export interface SignerRuntimeOptions {
  /** Where the functions are published (the page's global object by default). */
  target?: object;
  console?: Pick<Console, 'log' | 'error'>;
}

export class SignerRuntime {
  readonly importObject: ModuleImports;
  private exports: SignerExports | undefined;
  private readonly queue = new TaskQueue();
  private readonly target: Record<string, unknown>;

  constructor(options: SignerRuntimeOptions = {}) {
    this.target = (options.target ?? globalThis) as Record<string, unknown>;
    this.importObject = makeModuleImports({
      memory: () => this.instanceExports().memory,
      console: options.console ?? console,
    });
  }

  /** Starts the module and publishes its functions; the module then runs for the page's lifetime. */
  run(instance: WebAssembly.Instance): void {
    if (this.exports) throw new Error('signer module already started');
    this.exports = instance.exports as unknown as SignerExports;
    this.exports._initialize?.();
    this.exports.q_start();
    SIGNER_FUNCTION_NAMES.forEach((name, id) => {
      const fn: SignerFunction = (...args) => this.call(id, args);
      Object.defineProperty(this.target, name, { value: fn, configurable: true, writable: true, enumerable: false });
    });
  }

  /** Bytes of linear memory, for the benchmarks' growth check. */
  memoryBytes(): number {
    return this.instanceExports().memory.buffer.byteLength;
  }

  private instanceExports(): SignerExports {
    if (!this.exports) throw new Error('signer module is not started');
    return this.exports;
  }

  // Converts the arguments now; each call of the deferred call queues its own run.
  private call(id: number, args: unknown[]): DeferredCall {
    let converted: Uint8Array | undefined;
    let refusal: SignerResult | undefined;
    try {
      const encoded = encodeArgs(args);
      if (encoded.length > MAX_ARGUMENT_BYTES) throw new Error('arguments are too large');
      const out = this.exchange((ptr, length, x) => x.q_prepare(id, ptr, length), encoded);
      if (out[0] === OUTPUT_CONVERTED) converted = out.slice(1);
      else refusal = JSON.parse(utf8.decode(out.subarray(1))) as SignerResult;
    } catch (e) {
      refusal = errorResult(e);
    }
    return () =>
      new Promise<SignerResult>((resolve) => {
        this.queue.push(() => {
          if (!converted) {
            resolve({ ...refusal });
            return;
          }
          try {
            const out = this.exchange((ptr, length, x) => x.q_run(id, ptr, length), converted);
            resolve(JSON.parse(utf8.decode(out.subarray(1))) as SignerResult);
          } catch (e) {
            resolve(errorResult(e));
          }
        });
      });
  }

  // Copies `input` in, calls the module, copies its output out, and wipes both copies
  // in linear memory (a call may carry a seed).
  private exchange(
    invoke: (ptr: number, length: number, x: SignerExports) => number,
    input: Uint8Array,
  ): Uint8Array {
    const x = this.instanceExports();
    const ptr = x.q_alloc(input.length);
    if (ptr === 0) throw new Error('signer module is out of memory');
    try {
      new Uint8Array(x.memory.buffer, ptr, input.length).set(input);
      const length = invoke(ptr, input.length, x);
      const out = new Uint8Array(x.memory.buffer, x.q_output(), length).slice();
      x.q_clear_output();
      return out;
    } finally {
      new Uint8Array(x.memory.buffer, ptr, input.length).fill(0);
      x.q_free(ptr);
    }
  }
}

// The runtime object of the signing module: its import object and its start routine.
// Starting publishes the module's 29 functions on the page's global object; each returns
// a deferred call whose promise resolves with a plain result object and never rejects.

import { encodeArgs, wipeEncodedArgs } from './argEncoding';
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
/** First size of the module-side argument buffer; a create-order call needs about 110 bytes. */
const MIN_ARGUMENT_BUFFER = 1024;
/** A buffer grown past this by an unusual call is given back afterwards. */
const KEPT_ARGUMENT_BUFFER = 64 * 1024;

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
  private argPtr = 0;
  private argCapacity = 0;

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
    // A module's exports are untyped; these are the ones signer.wasm is built with.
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
      this.exchange(
        (ptr, length, x) => x.q_prepare(id, ptr, length),
        encoded,
        (out) => {
          if (out[0] === OUTPUT_CONVERTED) converted = out.slice(1);
          else refusal = JSON.parse(utf8.decode(out.subarray(1))) as SignerResult;
        },
      );
    } catch (e) {
      refusal = errorResult(e);
    } finally {
      wipeEncodedArgs();
    }
    return () =>
      new Promise<SignerResult>((resolve) => {
        this.queue.push(() => {
          if (!converted) {
            resolve({ ...refusal });
            return;
          }
          try {
            let result: SignerResult | undefined;
            this.exchange(
              (ptr, length, x) => x.q_run(id, ptr, length),
              converted,
              (out) => (result = JSON.parse(utf8.decode(out.subarray(1))) as SignerResult),
            );
            resolve(result!);
          } catch (e) {
            resolve(errorResult(e));
          }
        });
      });
  }

  // Copies `input` into the module's argument buffer, calls the module, hands `read` its
  // output in place, and wipes both (a call may carry a seed). The buffer is kept between
  // calls and only replaced when a call needs more room.
  private exchange(
    invoke: (ptr: number, length: number, x: SignerExports) => number,
    input: Uint8Array,
    read: (output: Uint8Array) => void,
  ): void {
    const x = this.instanceExports();
    const ptr = this.argumentBuffer(x, input.length);
    try {
      new Uint8Array(x.memory.buffer, ptr, input.length).set(input);
      const length = invoke(ptr, input.length, x);
      try {
        read(new Uint8Array(x.memory.buffer, x.q_output(), length));
      } finally {
        x.q_clear_output();
      }
    } finally {
      new Uint8Array(x.memory.buffer, ptr, input.length).fill(0);
      if (this.argCapacity > KEPT_ARGUMENT_BUFFER) this.releaseArgumentBuffer(x);
    }
  }

  private releaseArgumentBuffer(x: SignerExports): void {
    x.q_free(this.argPtr);
    this.argPtr = 0;
    this.argCapacity = 0;
  }

  private argumentBuffer(x: SignerExports, length: number): number {
    if (this.argPtr !== 0 && length <= this.argCapacity) return this.argPtr;
    if (this.argPtr !== 0) this.releaseArgumentBuffer(x);
    let capacity = MIN_ARGUMENT_BUFFER;
    while (capacity < length) capacity *= 2;
    const ptr = x.q_alloc(capacity);
    if (ptr === 0) throw new Error('signer module is out of memory');
    this.argPtr = ptr;
    this.argCapacity = capacity;
    return ptr;
  }
}

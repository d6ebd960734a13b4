// The runtime object of the signing module: its import object and its start routine.
// Starting publishes the module's 29 functions on the page's global object; each returns
// a deferred call whose promise resolves with a plain result object and never rejects.

import { encodeArgs, wipeEncodedArgs } from './argEncoding';
import { SIGNER_FUNCTION_NAMES } from './functionNames';
import { MemoryViews } from './memoryViews';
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

/** Below this, bytes are copied one by one: a view for `set` costs more than the loop. */
const SHORT_COPY = 256;

function copyIn(heap: Uint8Array, at: number, input: Uint8Array, length: number): void {
  if (length > SHORT_COPY) {
    heap.set(input.subarray(0, length), at);
    return;
  }
  for (let i = 0; i < length; i++) heap[at + i] = input[i];
}

function copyOut(heap: Uint8Array, at: number, length: number): Uint8Array {
  if (length > SHORT_COPY) return heap.slice(at, at + length);
  const out = new Uint8Array(length);
  for (let i = 0; i < length; i++) out[i] = heap[at + i];
  return out;
}

// A result object's JSON after the output's kind byte.
function parseResult(heap: Uint8Array, at: number, length: number): SignerResult {
  return JSON.parse(utf8.decode(heap.subarray(at + 1, at + length))) as SignerResult;
}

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
  private readonly memory = new MemoryViews(() => this.instanceExports().memory);
  private argPtr = 0;
  private argCapacity = 0;

  constructor(options: SignerRuntimeOptions = {}) {
    this.target = (options.target ?? globalThis) as Record<string, unknown>;
    this.importObject = makeModuleImports({ memory: this.memory, console: options.console ?? console });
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
        encoded.buffer,
        encoded.length,
        (heap, at, length) => {
          if (heap[at] === OUTPUT_CONVERTED) converted = copyOut(heap, at + 1, length - 1);
          else refusal = parseResult(heap, at, length);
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
              converted.length,
              (heap, at, length) => (result = parseResult(heap, at, length)),
            );
            resolve(result!);
          } catch (e) {
            resolve(errorResult(e));
          }
        });
      });
  }

  // Copies the first `length` bytes of `input` into the module's argument buffer, calls the
  // module, hands `read` its output in place (as a range of linear memory), and wipes both
  // (a call may carry a seed). The buffer is kept between calls and only replaced when a
  // call needs more room.
  private exchange(
    invoke: (ptr: number, length: number, x: SignerExports) => number,
    input: Uint8Array,
    length: number,
    read: (heap: Uint8Array, at: number, length: number) => void,
  ): void {
    const x = this.instanceExports();
    const ptr = this.argumentBuffer(x, length);
    try {
      copyIn(this.memory.bytes(), ptr, input, length);
      const outputLength = invoke(ptr, length, x);
      try {
        // The call may have grown the memory: the view is taken afresh.
        read(this.memory.bytes(), x.q_output(), outputLength);
      } finally {
        x.q_clear_output();
      }
    } finally {
      this.memory.bytes().fill(0, ptr, ptr + length);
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

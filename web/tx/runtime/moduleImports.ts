// What signer.wasm imports from the page: the secure random source, the wall clock and
// the console, in the WASI shape the C library asks for them. Everything else a WASI
// module could ask for answers "not supported".
import type { MemoryViews } from './memoryViews';
import { RandomPool } from './randomPool';

const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_NOSYS = 52;
const CLOCK_REALTIME = 0;

type ImportFunction = (...args: never[]) => number | void;

export interface ModuleImports {
  wasi_snapshot_preview1: Record<string, ImportFunction>;
  quorlin: Record<string, ImportFunction>;
}

export interface ImportHost {
  /** The instance's memory, once there is one. */
  memory: MemoryViews;
  console: Pick<Console, 'log' | 'error'>;
}

const utf8 = new TextDecoder();

export function makeModuleImports(host: ImportHost): ModuleImports {
  const bytes = () => host.memory.bytes();
  const view = () => host.memory.data();

  const random = new RandomPool((out) => globalThis.crypto.getRandomValues(out));

  const wasi: Record<string, ImportFunction> = {
    random_get(ptr: number, length: number): number {
      const c = globalThis.crypto;
      if (!c || typeof c.getRandomValues !== 'function') return ERRNO_NOSYS;
      random.fillAt(bytes(), ptr, length);
      return ERRNO_SUCCESS;
    },
    clock_time_get(clockId: number, _precision: bigint, resultPtr: number): number {
      const ms = clockId === CLOCK_REALTIME ? Date.now() : performance.now();
      view().setBigUint64(resultPtr, BigInt(Math.round(ms * 1e6)), true);
      return ERRNO_SUCCESS;
    },
    // Only standard output and error, which go to the console (the C library's own
    // diagnostics; the module writes no secrets there).
    fd_write(fd: number, iovs: number, iovsLength: number, writtenPtr: number): number {
      if (fd !== 1 && fd !== 2) return ERRNO_BADF;
      const v = view();
      let text = '';
      let written = 0;
      for (let i = 0; i < iovsLength; i++) {
        const base = v.getUint32(iovs + i * 8, true);
        const length = v.getUint32(iovs + i * 8 + 4, true);
        text += utf8.decode(bytes().subarray(base, base + length));
        written += length;
      }
      v.setUint32(writtenPtr, written, true);
      const line = text.replace(/\n$/, '');
      if (line) (fd === 1 ? host.console.log : host.console.error)(line);
      return ERRNO_SUCCESS;
    },
    fd_close: () => ERRNO_BADF,
    fd_seek: () => ERRNO_BADF,
    proc_exit(code: number): void {
      throw new Error(`signer module exited with code ${code}`);
    },
  };

  return {
    wasi_snapshot_preview1: new Proxy(wasi, {
      get: (target, name: string) => target[name] ?? (() => ERRNO_NOSYS),
    }),
    quorlin: {
      console_log(ptr: number, length: number): void {
        host.console.log(utf8.decode(bytes().subarray(ptr, ptr + length)));
      },
    },
  };
}

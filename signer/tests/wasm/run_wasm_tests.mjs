// Runs the signer's GoogleTest suite, built as a WASI command (signer_tests.wasm),
// under Node. Randomness and the clock come through Node's WASI imports (node:crypto
// and the system clock). Usage: node run_wasm_tests.mjs signer_tests.wasm [gtest flags]
import { readFile } from 'node:fs/promises';

// node:wasi announces itself as experimental on every load; the notice is noise here.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');

const [wasmPath, ...gtestArgs] = process.argv.slice(2);
if (!wasmPath) {
  console.error('usage: run_wasm_tests.mjs <signer_tests.wasm> [gtest flags]');
  process.exit(2);
}
const wasi = new WASI({ version: 'preview1', args: ['signer_tests', ...gtestArgs], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(wasmPath));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);

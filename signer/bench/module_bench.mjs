// signer.wasm as the page uses it: size (raw and Brotli), start-up time, µs per
// _signCreateOrder from the call to the resolved result (Node and headless Chromium),
// and linear memory across 10,000 signatures.
// Usage: node signer/bench/module_bench.mjs [--wasm build/wasm/signer/signer.wasm] [--no-browser]
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const arg = (name, fallback) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback);
const wasmPath = resolve(root, arg('--wasm', 'build/wasm/signer/signer.wasm'));
if (!existsSync(wasmPath)) {
  console.log(`module_bench: ${wasmPath} is not built, skipped`);
  process.exit(0);
}
const harness = await import(pathToFileURL(join(root, 'web/tx/runtime/pageHarness.mjs')).href);

const SEED = '0x' + '5a'.repeat(32);
const CALLS = 2000;
const SIGNATURES = 10_000;

// The whole measurement as one function, so Node and the page run the same code.
async function measure(fn, memoryBytes, calls, signatures) {
  await fn('_createClient')(SEED_ARG, 304, 25, 0, 0)();
  const expiry = Date.now() + 3_600_000;
  const order = (i) => fn('_signCreateOrder')(25, 1, i + 1, '1000', '31000', 0, 0, 1, 0, '0', expiry, i)();
  for (let i = 0; i < 200; i++) await order(i);
  const t0 = performance.now();
  for (let i = 0; i < calls; i++) {
    const r = await order(i);
    if (r.error) throw new Error(r.error);
  }
  const usPerCall = ((performance.now() - t0) * 1000) / calls;
  const memory = { start: memoryBytes() };
  for (let i = 0; i < signatures; i++) {
    await order(i);
    if (i + 1 === 1000) memory.after1000 = memoryBytes();
  }
  memory.after10000 = memoryBytes();
  return { usPerCall, memory };
}
const measureSource = `(${measure.toString().replace('SEED_ARG', JSON.stringify(SEED))})`;

const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;

const bytes = readFileSync(wasmPath);
const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
console.log(`signer.wasm: ${bytes.length} bytes (${kib(bytes.length)}) raw, ${brotli.length} bytes (${kib(brotli.length)}) Brotli q11`);

// Node: the runtime bundled from its sources.
const dir = mkdtempSync(join(tmpdir(), 'signer-runtime-'));
const runtimeFile = join(dir, 'runtime.mjs');
writeFileSync(runtimeFile, await harness.bundleRuntimeModule());
const { instantiateSigner } = await import(pathToFileURL(runtimeFile).href);
rmSync(dir, { recursive: true, force: true });
const quiet = { log() {}, error() {} };

const starts = [];
for (let i = 0; i < 20; i++) {
  const t0 = performance.now();
  await instantiateSigner(bytes, { target: {}, console: quiet });
  starts.push(performance.now() - t0);
}
console.log(`node: start (compile + instantiate + start) median ${median(starts).toFixed(2)} ms over 20`);

const page = {};
const runtime = await instantiateSigner(bytes, { target: page, console: quiet });
const node = await eval(measureSource)((name) => page[name], () => runtime.memoryBytes(), CALLS, SIGNATURES);
console.log(`node: _signCreateOrder ${node.usPerCall.toFixed(1)} µs per call (call to resolved result, mean of ${CALLS})`);
console.log(
  `node: linear memory ${kib(node.memory.start)} before, ${kib(node.memory.after1000)} after 1,000, ${kib(node.memory.after10000)} after ${SIGNATURES.toLocaleString('en')} signatures`,
);

if (!process.argv.includes('--no-browser') && existsSync('/usr/bin/chromium')) {
  const require = createRequire(join(root, 'web/package.json'));
  const { chromium } = require('playwright-core');
  const site = await harness.serveSignerPage(wasmPath);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const tab = await browser.newPage();
    await tab.goto(site.url + '/');
    const result = await tab.evaluate(
      async ({ source, calls, signatures }) => {
        const t0 = performance.now();
        const runtime = new window.QuorlinSignerRuntime({ console: { log() {}, error() {} } });
        const { instance } = await WebAssembly.instantiateStreaming(fetch('/signer.wasm'), runtime.importObject);
        runtime.run(instance);
        const startMs = performance.now() - t0;
        const run = (0, eval)(source);
        const m = await run((name) => window[name], () => runtime.memoryBytes(), calls, signatures);
        return { startMs, ...m };
      },
      { source: measureSource, calls: CALLS, signatures: SIGNATURES },
    );
    console.log(`chromium: start (streamed download + compile + instantiate + start) ${result.startMs.toFixed(2)} ms`);
    console.log(`chromium: _signCreateOrder ${result.usPerCall.toFixed(1)} µs per call (call to resolved result, mean of ${CALLS})`);
    console.log(
      `chromium: linear memory ${kib(result.memory.start)} before, ${kib(result.memory.after1000)} after 1,000, ${kib(result.memory.after10000)} after ${SIGNATURES.toLocaleString('en')} signatures`,
    );
  } finally {
    await browser.close();
    await site.close();
  }
}

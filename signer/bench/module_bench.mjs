// signer.wasm as the page uses it: size (raw and Brotli), start-up time, µs per
// _signCreateOrder from the call to the resolved result (Node, headless Chromium and
// WebKitGTK, the desktop host's engine),
// and linear memory across 10,000 signatures. The peer is the same call on the native
// module (signer_bench --serve's ModuleSignCreateOrder, kept running): each engine and the
// native side take short rounds in turn (pairedRounds.mjs), and the call's figure is the
// median of its rounds, the ratio the median of the per-round ratios.
// Usage: node signer/bench/module_bench.mjs [--wasm build/wasm/signer/signer.wasm]
//                                           [--native build/signer/signer_bench] [--no-browser]
//                                           [--rounds 15] [--round-ms 30]
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';
import { figure } from '../../scripts/bench-figures.mjs';
import { TimingServer, busiestDescendant, calibrate, pairedRounds } from './pairedRounds.mjs';
import { openWebKitPage, webkitAvailable } from './webkitPage.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const arg = (name, fallback) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback);
const wasmPath = resolve(root, arg('--wasm', 'build/wasm/signer/signer.wasm'));
const nativePath = resolve(root, arg('--native', 'build/signer/signer_bench'));
const ROUNDS = Number(arg('--rounds', '15'));
const ROUND_MS = Number(arg('--round-ms', '30'));
if (!existsSync(wasmPath)) {
  console.log(`module_bench: ${wasmPath} is not built, skipped`);
  process.exit(0);
}
const harness = await import(pathToFileURL(join(root, 'web/tx/runtime/pageHarness.mjs')).href);

const SEED = '0x' + '5a'.repeat(32);
const WARM_CALLS = 2000;
const SIGNATURES = 10_000;

// The whole measurement as one function, so Node and the page run the same code. With
// `warm`, it first makes the signing client and signs that many orders untimed.
async function measure(fn, memoryBytes, warm, calls, signatures) {
  const expiry = Date.now() + 3_600_000;
  const order = (i) => fn('_signCreateOrder')(25, 1, i + 1, '1000', '31000', 0, 0, 1, 0, '0', expiry, i)();
  if (warm) await fn('_createClient')(SEED_ARG, 304, 25, 0, 0)();
  for (let i = 0; i < warm; i++) await order(i);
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
figure('signer.wasm size, Brotli q11', brotli.length / 1024, 'KiB');

// The native module call, warmed once and kept running for every engine's rounds.
const nativeServer = existsSync(nativePath) ? TimingServer.native(nativePath) : undefined;
const nativeRound = nativeServer && (await calibrate((n) => nativeServer.sample('ModuleSignCreateOrder', n), { roundMs: ROUND_MS }));

// One engine's page call against the native one. `run(warm, calls, signatures)` runs
// `measure` in the engine. The first run warms (the engine's optimising tier included)
// and sizes the rounds; the memory figures come from a run of their own. µs per call.
// `wasmPid` is the process that runs the page (or finds it).
async function timeEngine(run, wasmPid) {
  const warm = await run(200, WARM_CALLS, 0);
  const memory = (await run(0, 0, SIGNATURES)).memory;
  const calls = Math.max(1, Math.round((ROUND_MS * 1000) / warm.usPerCall));
  const page = async () => (await run(0, calls, 0)).usPerCall * 1000;
  if (!nativeRound) {
    const ns = [];
    for (let r = 0; r < ROUNDS; r++) ns.push(await page());
    return { usPerCall: median(ns) / 1000, memory };
  }
  const r = await pairedRounds(ROUNDS, nativeRound, page, { native: nativeServer.pid, wasm: wasmPid });
  return { usPerCall: r.wasm / 1000, memory, native: r.native / 1000, ratio: r.ratio, ratioLow: r.ratioLow, ratioHigh: r.ratioHigh, sameCpu: r.sameCpu };
}
const rounds = `median of ${ROUNDS} rounds of about ${ROUND_MS} ms, each beside a native one on its CPU`;
const versus = (t) => t.native ? `; native module call ${t.native.toFixed(1)} µs, ratio ${t.ratio.toFixed(2)} (middle half ${t.ratioLow.toFixed(2)}-${t.ratioHigh.toFixed(2)}${t.sameCpu ? '' : '; not all rounds on one CPU'})` : '';
const peerOf = (t) => t.native && { name: 'native module call', value: t.native, ratio: t.ratio };

// Node: the runtime bundled from its sources as an ES module, with the front end's esbuild.
const { build } = createRequire(join(root, 'web/package.json'))('esbuild');
const bundled = await build({
  entryPoints: [join(root, 'web/tx/runtime/index.ts')],
  bundle: true,
  format: 'esm',
  platform: 'node',
  target: 'es2022',
  write: false,
  logLevel: 'silent',
});
const dir = mkdtempSync(join(tmpdir(), 'signer-runtime-'));
const runtimeFile = join(dir, 'runtime.mjs');
writeFileSync(runtimeFile, bundled.outputFiles[0].text);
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
figure('signer.wasm start in Node', median(starts), 'ms');

const page = {};
const runtime = await instantiateSigner(bytes, { target: page, console: quiet });
const nodeMeasure = eval(measureSource);
const node = await timeEngine((warm, calls, signatures) =>
  nodeMeasure((name) => page[name], () => runtime.memoryBytes(), warm, calls, signatures), process.pid);
console.log(`node: _signCreateOrder ${node.usPerCall.toFixed(1)} µs per call (call to resolved result, ${rounds})` + versus(node));
figure('page call _signCreateOrder, Node', node.usPerCall, 'us', peerOf(node));
console.log(
  `node: linear memory ${kib(node.memory.start)} before, ${kib(node.memory.after1000)} after 1,000, ${kib(node.memory.after10000)} after ${SIGNATURES.toLocaleString('en')} signatures`,
);

// The page's own start and calls, as source run in the page (the runtime object is on its window).
const pageStart = `async () => {
  const t0 = performance.now();
  const runtime = new window.QuorlinSignerRuntime({ console: { log() {}, error() {} } });
  const { instance } = await WebAssembly.instantiateStreaming(fetch('/signer.wasm'), runtime.importObject);
  runtime.run(instance);
  window.__runtime = runtime;
  return performance.now() - t0;
}`;
const pageMeasure = `async ({ warm, calls, signatures }) =>
  ${measureSource}((name) => window[name], () => window.__runtime.memoryBytes(), warm, calls, signatures)`;

// One browser's figures: `evaluate` runs an async function's source in its page.
// `pageProcess` is a text of the command line of the browser's process that runs pages.
async function browserFigures(browser, evaluate, pageProcess) {
  const startMs = await evaluate(pageStart);
  const { usPerCall, memory, ...t } = await timeEngine(async (warm, calls, signatures) => {
    const m = await evaluate(pageMeasure, { warm, calls, signatures });
    if (m?.error) throw new Error(`${browser}: ${m.error}`);
    return m;
  }, () => busiestDescendant(pageProcess));
  console.log(`${browser.toLowerCase()}: start (streamed download + compile + instantiate + start) ${startMs.toFixed(2)} ms`);
  console.log(`${browser.toLowerCase()}: _signCreateOrder ${usPerCall.toFixed(1)} µs per call (call to resolved result, ${rounds})` + versus(t));
  figure(`page call _signCreateOrder, ${browser}`, usPerCall, 'us', peerOf(t));
  console.log(
    `${browser.toLowerCase()}: linear memory ${kib(memory.start)} before, ${kib(memory.after1000)} after 1,000, ${kib(memory.after10000)} after ${SIGNATURES.toLocaleString('en')} signatures`,
  );
}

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
    await browserFigures('Chromium', (source, arg) => tab.evaluate(([source, arg]) => (0, eval)(`(${source})`)(arg), [source, arg]),
      '--type=renderer');
  } finally {
    await browser.close();
    await site.close();
  }
}

// The desktop host's own engine: JavaScriptCore, in WebKitGTK's MiniBrowser.
if (!process.argv.includes('--no-browser') && webkitAvailable()) {
  const site = await harness.serveSignerPage(wasmPath);
  const webkit = await openWebKitPage(site.url + '/');
  try {
    await browserFigures('WebKitGTK', webkit.evaluate, 'WebKitWebProcess');
  } finally {
    await webkit.close();
    await site.close();
  }
}

nativeServer?.close();

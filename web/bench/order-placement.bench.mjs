// Order placement latency in headless Chromium: click on the place-order button -> sendTx
// request, and click -> final toast on screen. Signing runs in the real signer module when
// signer.wasm is built (else an instant stand-in); the transport is a stand-in that confirms
// each post on the next task, until the local exchange takes signed transactions.
//   node bench/order-placement.bench.mjs [--runs N]
import { copyFileSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'esbuild';
import { chromium } from 'playwright-core';

const WEB = resolve(import.meta.dirname, '..');
const args = process.argv.slice(2);
const runs = Number(args[args.indexOf('--runs') + 1]) || 200;

const WASM = [join(WEB, 'dist-e2e/signer.wasm'), join(WEB, 'dist/signer.wasm'), resolve(WEB, '../build/wasm/signer/signer.wasm')].find(existsSync);
const useWasm = !!WASM && !args.includes('--fake-signer');
const dir = mkdtempSync(join(tmpdir(), 'order-bench-'));
if (useWasm) copyFileSync(WASM, join(dir, 'signer.wasm'));
await build({
  entryPoints: [join(WEB, 'pages/order/testing/benchPage.entry.tsx')],
  outfile: join(dir, 'page.js'),
  bundle: true,
  format: 'esm',
  target: 'es2022',
  platform: 'browser',
  jsx: 'automatic',
  minify: true,
  logLevel: 'silent',
  define: { 'import.meta.env': JSON.stringify({ BASE_URL: '/' }), 'process.env.NODE_ENV': '"production"', __BENCH_WASM__: String(useWasm) },
  plugins: [
    {
      name: 'stand-ins',
      setup(b) {
        // No wasm signer and no account query in this page.
        const stub = (filter, contents) => {
          b.onResolve({ filter }, () => ({ path: filter.source, namespace: 'stub' }));
          b.onLoad({ filter: /.*/, namespace: 'stub' }, (a) => ({ contents: stubs[a.path], loader: 'js' }));
          stubs[filter.source] = contents;
        };
        const stubs = {};
        if (!useWasm) stub(/(^|\/)signerModule$/, 'export const loadSignerModule = async () => {}; export const waitForSigner = async () => true; export const signerUsable = () => true; export const SIGNER_MODULE_URL = "";');
        stub(/stream\/queries\/accountQueries$/, 'export const useCurrentAccountRecord = () => ({ index: 5 }); export const useIsPublicPoolAccount = () => false;');
        stub(/stream\/pools\/equity$/, 'export const useIsPoolFrozen = () => false;');
        stub(/wallet\/gate\/DepositCallToAction$/, 'export const DepositCallToAction = () => null;');
      },
    },
  ],
});
writeFileSync(join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><div id="root"></div><script type="module" src="/page.js"></script>');

const server = createServer((req, res) => {
  const file = req.url === '/page.js' ? 'page.js' : req.url === '/signer.wasm' ? 'signer.wasm' : 'index.html';
  const type = file.endsWith('.js') ? 'text/javascript' : file.endsWith('.wasm') ? 'application/wasm' : 'text/html';
  res.writeHead(200, { 'content-type': type });
  res.end(readFileSync(join(dir, file)));
}).listen(0, '127.0.0.1');
await new Promise((ok) => server.once('listening', ok));

if (process.env.BENCH_SERVE_ONLY) { console.log(`http://127.0.0.1:${server.address().port}/`); await new Promise((r) => setTimeout(r, 30_000)); process.exit(0); }
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => process.env.BENCH_DEBUG && console.log('page:', m.text()));
  page.on('crash', () => console.log('page crashed'));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => !!document.getElementById('place-order-button'), null, { timeout: 10_000 }).catch(() => {
    throw new Error(`page did not render: ${errors.join('; ')}`);
  });
  await page.evaluate((n) => window.bench.run(n), 20); // warm-up
  const samples = await page.evaluate((n) => window.bench.run(n), runs);
  const stat = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
    return `median ${q(0.5).toFixed(2)} ms, p95 ${q(0.95).toFixed(2)} ms, min ${s[0].toFixed(2)} ms`;
  };
  console.log(`order placement, ${runs} limit orders, ${useWasm ? 'signer.wasm' : 'instant stand-in signer'}, stand-in transport`);
  console.log(`  click -> sendTx request : ${stat(samples.map((x) => x.send))}`);
  console.log(`  click -> final toast    : ${stat(samples.map((x) => x.toast))}`);
} finally {
  await browser.close();
  server.close();
}

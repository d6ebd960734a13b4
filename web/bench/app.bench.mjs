// Front-end frame figures: the size of the start-up scripts (the entry and the chunks the page
// preloads beside it; raw, gzip, Brotli) and of the largest lazy chunk in web/dist, and the time from navigation to the trade screen's first frame and to
// the first render of the trade route (chart drawn) in headless Chromium, against a local
// exchange of its own on free ports when it is built.
// APP_BENCH_DIST names another devnet build folder under web/ (default dist).
//   node bench/app.bench.mjs [--build] [--runs N]
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';
import { localExchangeBuilt, startOwnExchange } from './orderPage.mjs';

const WEB = resolve(import.meta.dirname, '..');
const DIST = join(WEB, process.env.APP_BENCH_DIST ?? 'dist');
const BUILT_ADDRESS = '127.0.0.1:8790'; // web/.env.devnet points the dist build here
const args = process.argv.slice(2);
const runs = Number(args[args.indexOf('--runs') + 1]) || 7;

if (args.includes('--build') || !existsSync(join(DIST, 'index.html'))) {
  const built = spawnSync(resolve(WEB, '../scripts/build-web'), ['devnet', process.env.APP_BENCH_DIST ?? 'dist'], { stdio: 'inherit' });
  if (built.status !== 0) process.exit(built.status ?? 1);
}

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
function sizes(file) {
  const raw = readFileSync(file);
  return {
    raw: raw.length,
    gzip: gzipSync(raw, { level: 9 }).length,
    brotli: brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
}

const html = readFileSync(join(DIST, 'index.html'), 'utf8');
const entry = /<script[^>]+type="module"[^>]+src="([^"]+)"/.exec(html)?.[1];
if (!entry) throw new Error('no module script in dist/index.html');
const preloaded = [...html.matchAll(/<link[^>]+rel="modulepreload"[^>]+href="([^"]+)"/g)].map((m) => m[1]);
const fileOf = (src) => join(DIST, src.replace(/^\//, ''));
const startupFiles = [entry, ...preloaded].map(fileOf);
const assets = join(DIST, 'assets');
const chunks = readdirSync(assets).filter((f) => f.endsWith('.js')).map((f) => join(assets, f)).filter((f) => !startupFiles.includes(f));
const largest = chunks.sort((a, b) => statSync(b).size - statSync(a).size)[0];

const startup = startupFiles.map(sizes).reduce((a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip, brotli: a.brotli + b.brotli }));
const main = sizes(fileOf(entry));
console.log(`start-up scripts (${entry} and ${preloaded.length} preloaded): raw ${kib(startup.raw)}, gzip ${kib(startup.gzip)}, brotli ${kib(startup.brotli)} (${startup.brotli} bytes)`);
console.log(`  of which the entry: raw ${kib(main.raw)}, gzip ${kib(main.gzip)}, brotli ${kib(main.brotli)}`);
figure('start-up scripts, Brotli', startup.brotli / 1024, 'KiB');
if (largest) {
  const lazy = sizes(largest);
  console.log(`largest lazy  /assets/${largest.split('/').pop()}: raw ${kib(lazy.raw)}, gzip ${kib(lazy.gzip)}, brotli ${kib(lazy.brotli)}`);
}

const exchange = localExchangeBuilt() ? await startOwnExchange(1) : null;
const ownAddress = exchange && new URL(exchange.origin).host;
// The built address, in scripts and the page, pointed at this run's exchange.
const retarget = (file, body) =>
  ownAddress && /\.(js|html)$/.test(file) ? Buffer.from(body.toString('utf8').split(BUILT_ADDRESS).join(ownAddress)) : body;

// Serve dist the way the host does: from memory, and unknown paths get the page. Each file is read
// (and pointed at this run's exchange) once, so the figures time the page, not this server.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.mp3': 'audio/mpeg', '.wasm': 'application/wasm' };
const bodies = new Map();
const server = createServer((req, res) => {
  let file = normalize(join(DIST, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  if (!file.startsWith(DIST) || !existsSync(file) || !statSync(file).isFile()) file = join(DIST, 'index.html');
  if (!bodies.has(file)) bodies.set(file, retarget(file, readFileSync(file)));
  res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' });
  res.end(bodies.get(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://localhost:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
// Records, from navigation start, when the trade screen is first in the page (its panels may
// still show their own loaders) and when the routed content first shows with no loader left
// and the chart's bars drawn: the first render. Waiting on the drawn chart itself keeps a panel
// that mounts late from ending the count early.
const probe = () => {
  const check = () => {
    const root = document.querySelector('[data-testid="app-root"]');
    if (!root || !root.querySelector('main, [data-testid$="-page"]')) return;
    window.__tradeScreen ??= root.querySelector('[data-testid="trade-page"]') ? performance.now() : undefined;
    if (!root.querySelector('[data-testid="full-screen-loader"]') && root.querySelector('.qt-tv-chart[data-loaded="true"]')) {
      window.__firstRouteRender = performance.now();
      observer.disconnect();
    }
  };
  const observer = new MutationObserver(check);
  observer.observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['data-loaded'] });
};
const times = [];
const screens = [];
try {
  // One load first that is not counted: the browser's own first-use costs are not the page's.
  for (let i = -1; i < runs; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(probe);
    await page.goto(`${origin}/trade/ETH`);
    await page.waitForFunction(() => window.__firstRouteRender !== undefined, null, { timeout: 20_000 });
    if (i >= 0) {
      times.push(await page.evaluate(() => window.__firstRouteRender));
      screens.push(await page.evaluate(() => window.__tradeScreen ?? window.__firstRouteRender));
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  await exchange?.stop();
}
times.sort((a, b) => a - b);
screens.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
const screenMedian = screens[Math.floor(screens.length / 2)];
figure('trade screen of /trade/ETH in the page (median)', screenMedian, 'ms');
figure('first render of /trade/ETH (median)', median, 'ms');
console.log(`trade screen of /trade/ETH in the page: median ${screenMedian.toFixed(0)} ms, min ${screens[0].toFixed(0)} ms, max ${screens[screens.length - 1].toFixed(0)} ms`);
console.log(`first render of /trade/ETH (${runs} cold loads, ${exchange ? 'local exchange running' : 'no local exchange'}): median ${median.toFixed(0)} ms, min ${times[0].toFixed(0)} ms, max ${times[times.length - 1].toFixed(0)} ms`);

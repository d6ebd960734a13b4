// Front-end frame figures: the size of the start-up scripts (the entry and the chunks the page
// preloads beside it; raw, gzip, Brotli) and of the largest lazy chunk in web/dist; then, in
// headless Chromium against a local exchange of its own, the time from navigation to the trade
// screen in the page and to the order book's first ask and bid rows on /trade/ETH, and the bytes
// on the wire (Brotli) by then and at network idle. The peer of each is a minimal React page
// served the same way in the same browser, its loads interleaved with the trade page's. Both are
// served as the desktop host serves: every file kept Brotli-compressed and decompressed anew
// for each request.
// APP_BENCH_DIST names another devnet build folder under web/ (default dist).
//   node bench/app.bench.mjs [--build] [--runs N]
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';
import { buildMinimalReactPage, serveLikeTheHost } from './hostServing.mjs';
import { localExchangeBuilt, startOwnExchange } from './orderPage.mjs';

const WEB = resolve(import.meta.dirname, '..');
const DIST = join(WEB, process.env.APP_BENCH_DIST ?? 'dist');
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
const chunks = readdirSync(assets)
  .filter((f) => f.endsWith('.js'))
  .map((f) => join(assets, f))
  .filter((f) => !startupFiles.includes(f));
const largest = chunks.sort((a, b) => statSync(b).size - statSync(a).size)[0];

const startup = startupFiles.map(sizes).reduce((a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip, brotli: a.brotli + b.brotli }));
const main = sizes(fileOf(entry));
console.log(
  `start-up scripts (${entry} and ${preloaded.length} preloaded): raw ${kib(startup.raw)}, gzip ${kib(startup.gzip)}, brotli ${kib(startup.brotli)} (${startup.brotli} bytes)`,
);
console.log(`  of which the entry: raw ${kib(main.raw)}, gzip ${kib(main.gzip)}, brotli ${kib(main.brotli)}`);
figure('start-up scripts, Brotli', startup.brotli / 1024, 'KiB');
if (largest) {
  const lazy = sizes(largest);
  console.log(
    `largest lazy  /assets/${largest.split('/').pop()}: raw ${kib(lazy.raw)}, gzip ${kib(lazy.gzip)}, brotli ${kib(lazy.brotli)}`,
  );
}

const exchange = localExchangeBuilt() ? await startOwnExchange(1) : null;
const exchangeAddress = exchange ? new URL(exchange.origin).host : undefined;
const minimalPage = await buildMinimalReactPage();
const trade = await serveLikeTheHost(DIST, { exchangeAddress });
const minimal = await serveLikeTheHost(minimalPage.dir);

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
// Records, from navigation start, when the trade screen is first in the page (its panels may
// still show their own loaders) and when the order book shows its first ask and bid rows: the
// trade page's purpose, and the end of its first render. The minimal page ends at its content.
const probe = () => {
  const check = () => {
    if (document.querySelector('[data-testid="minimal"]')) window.__firstRender ??= performance.now();
    const root = document.querySelector('[data-testid="app-root"]');
    if (!root) return;
    if (root.querySelector('[data-testid="trade-page"]')) window.__tradeScreen ??= performance.now();
    if (root.querySelector('[data-testid="ob-ask-row"]') && root.querySelector('[data-testid="ob-bid-row"]'))
      window.__firstRender ??= performance.now();
    if (window.__firstRender !== undefined) observer.disconnect();
  };
  const observer = new MutationObserver(check);
  observer.observe(document, { childList: true, subtree: true });
};

// One load: navigation to first render, and the Brotli bytes of what had arrived by then and by network idle.
async function load(site, path) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  const page = await context.newPage();
  await page.addInitScript(probe);
  await page.goto(`${site.origin}${path}`);
  await page.waitForFunction(() => window.__firstRender !== undefined, null, { timeout: 30_000 });
  await page.waitForLoadState('networkidle');
  const seen = await page.evaluate(() => ({
    firstRender: window.__firstRender,
    tradeScreen: window.__tradeScreen,
    resources: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.name.startsWith(location.origin))
      .map((e) => ({ url: e.name, end: e.responseEnd })),
  }));
  await context.close();
  const bytes = (until) => seen.resources.filter((r) => r.end <= until).reduce((n, r) => n + site.wireBytes(r.url), 0);
  return { ms: seen.firstRender, screen: seen.tradeScreen, atRender: bytes(seen.firstRender), atIdle: bytes(Infinity) };
}

const samples = { trade: [], minimal: [] };
try {
  // One load of each first that is not counted: the browser's own first-use costs are not the page's.
  for (let i = -1; i < runs; i++) {
    const t = await load(trade, '/trade/ETH');
    const m = await load(minimal, '/');
    if (i >= 0) (samples.trade.push(t), samples.minimal.push(m));
  }
} finally {
  await browser.close();
  await trade.close();
  await minimal.close();
  minimalPage.remove();
  await exchange?.stop();
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const of = (side, key) => median(samples[side].map((x) => x[key]));
const [tradeMs, minimalMs, screenMs] = [of('trade', 'ms'), of('minimal', 'ms'), of('trade', 'screen')];
const KB = 1000;
console.log(`/trade/ETH (${runs} cold loads each, interleaved, ${exchange ? 'local exchange running' : 'no local exchange'}):`);
console.log(`  trade screen in the page: median ${screenMs.toFixed(0)} ms`);
console.log(
  `  navigation to the first ask and bid rows: median ${tradeMs.toFixed(0)} ms; a minimal React page ${minimalMs.toFixed(0)} ms; ratio ${(tradeMs / minimalMs).toFixed(2)}`,
);
console.log(
  `  bytes on the wire (Brotli): ${(of('trade', 'atRender') / KB).toFixed(0)} KB at the first book rows, ${(of('trade', 'atIdle') / KB).toFixed(0)} KB at network idle; the minimal page ${(of('minimal', 'atIdle') / KB).toFixed(0)} KB`,
);
figure('trade screen of /trade/ETH in the page (median)', screenMs, 'ms');
figure('/trade/ETH: navigation to the first ask and bid rows (median)', tradeMs, 'ms', { name: 'minimal React page', value: minimalMs });
figure('/trade/ETH: bytes on the wire at the first book rows, Brotli', of('trade', 'atRender') / KB, 'KB', {
  name: 'minimal React page',
  value: of('minimal', 'atIdle') / KB,
});
figure('/trade/ETH: bytes on the wire at network idle, Brotli', of('trade', 'atIdle') / KB, 'KB', {
  name: 'minimal React page',
  value: of('minimal', 'atIdle') / KB,
});

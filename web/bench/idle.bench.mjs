// Idle cost of the trade page: the client built for the devnet (web/dist, or IDLE_BENCH_DIST)
// opens /trade/ETH in headless Chromium against a local exchange of its own, settles, and then
// sits untouched. Over IDLE_BENCH_SECONDS (default 20) it reports the processor time of the
// renderer processes per wall second, as the operating system counts it (all their threads:
// compositor, workers and the engine's own, besides the main thread's tasks that Chromium's
// task counters show, which are printed beside it), CSS animations still running, and timer and
// animation-frame callbacks fired (with the code that scheduled the busiest), in five states:
// opened with no exchange to reach (placeholders only), with the exchange streaming, with the
// window hidden (headless Chromium never hides a page, so the page is told it is hidden the way
// a browser tells it: document.hidden and a visibilitychange event), with the stream paused
// (the exchange drops every update, control port), and after the exchange stopped under an
// open page.
//   node bench/idle.bench.mjs
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';
import { localExchangeBuilt, startOwnExchange } from './orderPage.mjs';

const WEB = resolve(import.meta.dirname, '..');
const DIST = resolve(WEB, process.env.IDLE_BENCH_DIST ?? 'dist');
const BUILT_ADDRESS = '127.0.0.1:8790'; // web/.env.devnet points the dist build here
const SECONDS = Number(process.env.IDLE_BENCH_SECONDS ?? 20);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

if (!existsSync(join(DIST, 'index.html'))) {
  console.error(`idle bench: no build in ${DIST} (scripts/build-web devnet dist)`);
  process.exit(2);
}
if (!localExchangeBuilt()) {
  console.error('idle bench: the local exchange is not built (build/devnet/exchange)');
  process.exit(2);
}

const exchange = await startOwnExchange(3);
const control = async (path) => {
  const r = await fetch(exchange.control + path, { method: 'POST' });
  if (!r.ok) throw new Error(`control ${path}: ${r.status}`);
};
// Where the page looks for the exchange; a port nothing listens on stands for no exchange.
let ownAddress = '127.0.0.1:9';
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
};
const server = createServer((req, res) => {
  let file = normalize(join(DIST, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  if (!file.startsWith(DIST) || !existsSync(file) || !statSync(file).isFile()) file = join(DIST, 'index.html');
  let body = readFileSync(file);
  if (/\.(js|html)$/.test(file)) body = Buffer.from(body.toString('utf8').split(BUILT_ADDRESS).join(ownAddress));
  res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' });
  res.end(body);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));

// Counts callbacks of timers and animation frames, by the code that scheduled them, and lets
// the bench hide the window.
function countCallbacks() {
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.__setHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
  const counts = { raf: 0, timeout: 0, interval: 0, sites: {} };
  window.__idleCounts = counts;
  const site = () => {
    const line = (new Error().stack ?? '').split('\n')[3] ?? '';
    return line
      .replace(/\?[^:)]*/, '')
      .replace(/^\s*at\s*/, '')
      .slice(0, 120);
  };
  const wrap = (name, original) =>
    function (callback, ...rest) {
      if (typeof callback !== 'function') return original.call(this, callback, ...rest);
      const where = site();
      return original.call(
        this,
        function (...args) {
          counts[name]++;
          counts.sites[`${name} ${where}`] = (counts.sites[`${name} ${where}`] ?? 0) + 1;
          return callback.apply(this, args);
        },
        ...rest,
      );
    };
  window.requestAnimationFrame = wrap('raf', window.requestAnimationFrame);
  window.setTimeout = wrap('timeout', window.setTimeout);
  window.setInterval = wrap('interval', window.setInterval);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// Processor seconds of the renderer processes, all their threads, as the operating system
// counts them (Chromium reads them from /proc for its process list).
const browserCdp = await browser.newBrowserCDPSession();
async function rendererSeconds() {
  const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((n, p) => n + p.cpuTime, 0);
}

async function sample(page, cdp, label) {
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await page.evaluate(() => {
    const c = window.__idleCounts;
    c.raf = c.timeout = c.interval = 0;
    c.sites = {};
    // Ten looks a second at which animations run.
    const looks = (window.__idleLooks = { n: 0, busy: 0, names: {} });
    clearInterval(window.__idleLooker);
    window.__idleLooker = setInterval(() => {
      const running = document.getAnimations().filter((a) => a.playState === 'running');
      looks.n++;
      if (running.length) looks.busy++;
      for (const a of running)
        looks.names[a.animationName ?? a.transitionProperty ?? 'script'] =
          (looks.names[a.animationName ?? a.transitionProperty ?? 'script'] ?? 0) + 1;
    }, 100);
  });
  const before = await metric();
  const cpuBefore = await rendererSeconds();
  const wallBefore = performance.now();
  await sleep(SECONDS * 1000);
  const cpuAfter = await rendererSeconds();
  const osWall = (performance.now() - wallBefore) / 1000;
  const after = await metric();
  const seen = await page.evaluate(() => ({
    looks: window.__idleLooks,
    counts: window.__idleCounts,
    animations: document.getAnimations().filter((a) => a.playState === 'running').length,
    animationNames: [
      ...new Set(
        document
          .getAnimations()
          .filter((a) => a.playState === 'running')
          .map((a) => a.animationName ?? a.constructor.name),
      ),
    ],
  }));
  const wall = after.Timestamp - before.Timestamp;
  const tasks = (after.TaskDuration - before.TaskDuration) / wall;
  const busy = (cpuAfter - cpuBefore) / osWall;
  const script = (after.ScriptDuration - before.ScriptDuration) / wall;
  const layout = (after.LayoutDuration + after.RecalcStyleDuration - before.LayoutDuration - before.RecalcStyleDuration) / wall;
  const c = seen.counts;
  console.log(
    `${label}: renderer processes ${(busy * 100).toFixed(1)} % of a core; main-thread tasks ${(tasks * 100).toFixed(1)} % (script ${(script * 100).toFixed(1)} %, style+layout ${(layout * 100).toFixed(1)} %); ` +
      `per second: ${(c.raf / wall).toFixed(1)} animation-frame callbacks, ${(c.timeout / wall).toFixed(1)} timeouts, ${(c.interval / wall).toFixed(1)} intervals; ` +
      `running CSS animations ${seen.animations}${seen.animationNames.length ? ` (${seen.animationNames.join(', ')})` : ''}`,
  );
  const looks = seen.looks;
  console.log(
    `    an animation ran at ${((100 * looks.busy) / Math.max(1, looks.n)).toFixed(0)} % of looks; mean count per look: ${
      Object.entries(looks.names)
        .map(([k, v]) => `${k} ${(v / looks.n).toFixed(1)}`)
        .join(', ') || 'none'
    }`,
  );
  const top = Object.entries(c.sites)
    .sort((a, b) => b[1] - a[1])
    .slice(0, 6);
  for (const [where, n] of top) console.log(`    ${(n / wall).toFixed(1)}/s  ${where}`);
  return busy;
}

async function open() {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  const page = await context.newPage();
  await page.addInitScript(countCallbacks);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  await page.goto(`http://localhost:${server.address().port}/trade/ETH`);
  await page.getByTestId('app-root').waitFor({ timeout: 30_000 });
  await sleep(5_000);
  return { context, page, cdp };
}

try {
  const unreachable = await open();
  const none = await sample(unreachable.page, unreachable.cdp, 'no exchange');
  figure('trade page idle, renderer processor time (no exchange)', none * 100, '% of a core');
  await unreachable.context.close();

  ownAddress = new URL(exchange.origin).host;
  const { context, page, cdp } = await open();
  const live = await sample(page, cdp, 'live market');
  figure('trade page idle, renderer processor time (live market)', live * 100, '% of a core');
  await page.evaluate(() => window.__setHidden(true));
  await sleep(2_000);
  const hidden = await sample(page, cdp, 'window hidden');
  figure('trade page idle, renderer processor time (window hidden)', hidden * 100, '% of a core');
  await page.evaluate(() => window.__setHidden(false));
  await control('/faults/updates?drop=true');
  await sleep(2_000);
  const paused = await sample(page, cdp, 'stream paused');
  figure('trade page idle, renderer processor time (stream paused)', paused * 100, '% of a core');
  await control('/faults/updates?drop=false');
  await exchange.stop();
  await sleep(5_000);
  const down = await sample(page, cdp, 'exchange stopped');
  figure('trade page idle, renderer processor time (exchange stopped)', down * 100, '% of a core');
  await context.close();
} finally {
  await browser.close();
  server.close();
  await exchange.stop();
}

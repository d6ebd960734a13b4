// Strategy engine benchmark.
// 1. Planning: the slice plan of the longest strategy the form allows (24 h at 5 s: 17,281 slices),
//    median of 50 runs, in Node.
// 2. Lateness: the real worker message loop in headless Chromium runs 3 strategies of 150 slices
//    every ~40 ms (±40 %); the page answers each order request as the host does. Reports the p95
//    of how late a slice went out against its planned time, with the main thread idle and with it
//    busy (60 ms of blocking work in every 100 ms).
// Run: cd web && node bench/strategy.bench.mjs
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { build } from 'esbuild';
import { figure } from '../../scripts/bench-figures.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(resolve(here, '../node_modules/playwright-core/index.mjs'));
const dir = mkdtempSync(join(tmpdir(), 'strategy-bench-'));

try {
  await build({
    entryPoints: [resolve(here, '../strategy/worker/plan.ts')],
    outfile: join(dir, 'plan.mjs'),
    bundle: true,
    format: 'esm',
    platform: 'node',
    logLevel: 'warning',
  });
  await build({
    entryPoints: [resolve(here, 'strategyLateness.worker.ts')],
    outfile: join(dir, 'worker.js'),
    bundle: true,
    format: 'esm',
    target: 'es2022',
    logLevel: 'warning',
  });
  const { buildSlicePlan } = await import(pathToFileURL(join(dir, 'plan.mjs')).href);

  // 1. Planning.
  const config = {
    accountIndex: 1,
    marketId: 0,
    isAsk: 0,
    totalSize: 100,
    sliceCount: Math.floor(86_400 / 5) + 1,
    baseIntervalMs: 5_000,
    intervalJitter: 0.4,
    sizeJitter: 0.3,
    reduceOnly: false,
    maxSlippagePct: 3,
  };
  const market = { market_id: 0, size_decimals: 4, price_decimals: 2 };
  const times = [];
  let slices = 0;
  for (let i = 0; i < 55; i++) {
    const t0 = performance.now();
    slices = buildSlicePlan(config, market, 42 + i).length;
    if (i >= 5) times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  const planMs = times[Math.floor(times.length / 2)];
  console.log(
    `plan of ${slices.toLocaleString('en')} slices: median ${planMs.toFixed(3)} ms (p95 ${times[Math.floor(times.length * 0.95)].toFixed(3)} ms)`,
  );
  figure('strategy: plan 17,281 slices', planMs, 'ms');

  // 2. Lateness.
  const workerCode = readFileSync(join(dir, 'worker.js'));
  const page = `<!doctype html><meta charset="utf-8"><script type="module">
    window.runStrategies = (busy) => new Promise((done) => {
      const w = new Worker('/worker.js', { type: 'module' });
      const late = [];
      let ended = 0;
      const market = { market_id: 0, size_decimals: 4, price_decimals: 2 };
      // The host's feed: a fresh price every second, as the statistics arrive.
      const price = () => ({ marketId: 0, markPrice: 3000, midPrice: 3000, connected: true, updatedAt: Date.now() });
      const feed = setInterval(() => w.postMessage({ kind: 'price', price: price() }), 1000);
      let spin = null;
      if (busy) spin = setInterval(() => { const end = performance.now() + 60; while (performance.now() < end) {} }, 100);
      w.onmessage = (e) => {
        const m = e.data;
        if (m.kind === 'lateness') late.push(m.ms);
        else if (m.kind === 'rpc') w.postMessage({ kind: 'rpcResult', requestId: m.requestId, ok: true, result: { ok: true, orderId: String(m.requestId), filledBaseAmount: m.input.baseAmount } });
        else if (m.kind === 'event' && m.event.type === 'status' && m.event.status !== 'running' && ++ended === 3) {
          clearInterval(spin);
          clearInterval(feed);
          w.terminate();
          done(late);
        }
      };
      for (const id of ['a', 'b', 'c']) {
        w.postMessage({ kind: 'start', id, strategyKind: 'randomized-twap', market, price: price(),
          config: { accountIndex: 1, marketId: 0, isAsk: 0, totalSize: 1, sliceCount: 150, baseIntervalMs: 40, intervalJitter: 0.4, sizeJitter: 0.3, reduceOnly: false, maxSlippagePct: 3, rngSeed: id.charCodeAt(0) } });
      }
    });
  </script>`;
  const server = createServer((req, res) => {
    if (req.url === '/worker.js') res.writeHead(200, { 'content-type': 'text/javascript' }).end(workerCode);
    else res.writeHead(200, { 'content-type': 'text/html' }).end(page);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu'],
  });
  try {
    const tab = await browser.newPage();
    await tab.goto(`http://127.0.0.1:${server.address().port}/`);
    await tab.waitForFunction(() => typeof window.runStrategies === 'function');
    const p95 = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length * 0.95)];
    const idle = await tab.evaluate(() => window.runStrategies(false));
    const busy = await tab.evaluate(() => window.runStrategies(true));
    console.log(`slice lateness p95, main thread idle: ${p95(idle)} ms over ${idle.length} slices`);
    console.log(`slice lateness p95, main thread busy 60 %: ${p95(busy)} ms over ${busy.length} slices (max ${Math.max(...busy)} ms)`);
    figure('strategy: slice lateness p95, busy main thread', p95(busy), 'ms', { name: 'idle main thread', value: p95(idle) });
  } finally {
    await browser.close();
    server.close();
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}

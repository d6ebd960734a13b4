// Second chart overlay benchmark in headless Chromium: a position, its liquidation and mark lines and
// 100 open orders, kept on the chart by the overlay synchroniser. Three syncs per run:
//   create     - all 102+ overlays made on an empty chart,
//   mark tick  - a new mark price (the position and mark rows change, the orders do not),
//   all moved  - every order at a new price.
// Each is timed as script (records built + synchroniser) and to the next painted frame.
// The page is built from pages/trade/kline/overlays/bench into a temporary folder.
// Run: cd web && node bench/kline-overlays.bench.mjs   (OVERLAY_BENCH_RUNS=N, default 30)
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { figure } from '../../scripts/bench-figures.mjs';
import { serveHarness } from './tradeHarness.mjs';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(resolve(webDir, 'node_modules/playwright-core/index.mjs'));
const RUNS = Number(process.env.OVERLAY_BENCH_RUNS ?? 30);

const round = (v) => Math.round(v * 100) / 100;
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))] ?? 0;
const stats = (xs) => ({
  meanMs: round(xs.reduce((a, b) => a + b, 0) / (xs.length || 1)),
  p50Ms: round(quantile(xs, 0.5)),
  p95Ms: round(quantile(xs, 0.95)),
  maxMs: round(Math.max(0, ...xs)),
});

const outDir = mkdtempSync(join(tmpdir(), 'quorlin-overlay-bench-'));
const { build } = await import('vite');
await build({
  root: webDir,
  mode: 'e2e',
  logLevel: 'error',
  build: { outDir, emptyOutDir: true, rollupOptions: { input: join(webDir, 'pages/trade/kline/overlays/bench/index.html') } },
});
copyFileSync(join(outDir, 'pages/trade/kline/overlays/bench/index.html'), join(outDir, 'index.html'));
const site = await serveHarness(outDir);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1300, height: 800 } });
  await page.goto(`${site.url}/`);
  await page.waitForFunction(() => window.__overlayBenchReady === true, null, { timeout: 30_000 });
  // One warm-up run, then the measured ones.
  await page.evaluate(() => window.__overlayBench(3));
  const r = await page.evaluate((runs) => window.__overlayBench(runs), RUNS);
  const report = {
    runs: RUNS,
    overlays: r.overlays,
    create: { script: stats(r.create), toFrame: stats(r.createFrame) },
    markTick: { script: stats(r.markTick), toFrame: stats(r.markTickFrame) },
    allMoved: { script: stats(r.allMoved), toFrame: stats(r.allMovedFrame) },
  };
  console.log(JSON.stringify(report, null, 2));
  figure('second chart overlays, 100 orders: create (mean, script)', report.create.script.meanMs, 'ms');
  figure('second chart overlays, 100 orders: mark tick (mean, script)', report.markTick.script.meanMs, 'ms');
  figure('second chart overlays, 100 orders: all orders moved (mean, script)', report.allMoved.script.meanMs, 'ms');
  figure('second chart overlays, 100 orders: all orders moved to painted frame (mean)', report.allMoved.toFrame.meanMs, 'ms');
} finally {
  await browser.close();
  await site.close();
  rmSync(outDir, { recursive: true, force: true });
}

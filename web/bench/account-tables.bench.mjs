// Account tables benchmark in headless Chromium: the trade page's open-orders table (row actions
// included) on a snapshot of 10,000 live orders, while the orders channel updates twice a second.
// The orders go through the stream's own message routing into the store; the table draws them
// behind its 500 ms throttle. It reports:
// - first paint: from the snapshot reaching the store to the frame that shows the first rows;
// - frame time while the updates run (every frame's length, so a long render shows as a long frame);
// - the rows the table keeps in the DOM.
// Run: cd web && node bench/account-tables.bench.mjs [--rows N] [--seconds S]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'esbuild';
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';

const WEB = resolve(import.meta.dirname, '..');
const args = process.argv.slice(2);
const arg = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const ROWS = arg('--rows', 10_000);
const SECONDS = arg('--seconds', 15);
const UPDATES_PER_SECOND = 2;
const ORDERS_PER_UPDATE = 20;

const dir = mkdtempSync(join(tmpdir(), 'account-tables-bench-'));
await build({
  entryPoints: [join(WEB, 'pages/portfolio/testing/tablesBench.entry.tsx')],
  outfile: join(dir, 'page.js'),
  bundle: true,
  format: 'esm',
  target: 'es2022',
  platform: 'browser',
  jsx: 'automatic',
  minify: true,
  logLevel: 'silent',
  loader: { '.css': 'empty' },
  define: { 'import.meta.env': JSON.stringify({ BASE_URL: '/' }), 'process.env.NODE_ENV': '"production"' },
});
writeFileSync(
  join(dir, 'index.html'),
  '<!doctype html><meta charset="utf-8"><div id="root"></div><script type="module" src="/page.js"></script>',
);
const server = createServer((req, res) => {
  const name = req.url === '/page.js' ? 'page.js' : 'index.html';
  res.writeHead(200, { 'content-type': name.endsWith('.js') ? 'text/javascript' : 'text/html' });
  res.end(readFileSync(join(dir, name)));
}).listen(0, '127.0.0.1');
await new Promise((ok) => server.once('listening', ok));

const quantile = (xs, q) => (xs.length ? [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))] : 0);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('crash', () => errors.push('renderer crashed'));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text().slice(0, 300)));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page
    .waitForFunction(() => !!window.bench, null, { timeout: 15_000 })
    .catch(() => {
      throw new Error(`bench page did not load: ${errors.join('; ')}`);
    });
  const firstPaint = await page
    .evaluate((n) => window.bench.mount(n), ROWS)
    .catch((e) => {
      throw new Error(`${e.message}: ${errors.join('; ')}`);
    });
  await page.waitForTimeout(1000);
  const frames = await page.evaluate(
    ([seconds, perTick, everyMs]) =>
      new Promise((ok) => {
        window.bench.startUpdates(perTick, everyMs);
        const stop = window.bench.recordFrames();
        setTimeout(() => {
          window.bench.stopUpdates();
          ok(stop());
        }, seconds * 1000);
      }),
    [SECONDS, ORDERS_PER_UPDATE, 1000 / UPDATES_PER_SECOND],
  );
  const rowsInDom = await page.evaluate(() => window.bench.rowsInDom());
  if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
  const mean = frames.reduce((a, b) => a + b, 0) / (frames.length || 1);
  const report = {
    orders: ROWS,
    seconds: SECONDS,
    updates: `${UPDATES_PER_SECOND}/s, ${ORDERS_PER_UPDATE} orders each`,
    firstPaintMs: Math.round(firstPaint * 10) / 10,
    frames: frames.length,
    frameMeanMs: Math.round(mean * 100) / 100,
    frameP95Ms: Math.round(quantile(frames, 0.95) * 100) / 100,
    frameP99Ms: Math.round(quantile(frames, 0.99) * 100) / 100,
    frameMaxMs: Math.round(Math.max(0, ...frames) * 100) / 100,
    framesOver50Ms: frames.filter((f) => f > 50).length,
    rowsInDom,
  };
  console.log(JSON.stringify(report, null, 2));
  figure(`account tables: open orders first paint (${ROWS} rows)`, report.firstPaintMs, 'ms');
  figure('account tables: frame time while 2 updates/s (mean)', report.frameMeanMs, 'ms');
  figure('account tables: frame time while 2 updates/s (p95)', report.frameP95Ms, 'ms', { name: 'goal', value: 17 });
  figure('account tables: frame time while 2 updates/s (p99)', report.frameP99Ms, 'ms');
  figure(`account tables: frames over 50 ms in ${SECONDS} s`, report.framesOver50Ms, 'frames');
  figure('account tables: frame time while 2 updates/s (max)', report.frameMaxMs, 'ms');
  figure('account tables: open-order rows in the DOM', rowsInDom, 'rows');
} finally {
  await browser.close();
  server.close();
  rmSync(dir, { recursive: true, force: true });
}

// Lighthouse 12 (desktop settings, performance only) on /trade/ETH of the devnet build (web/dist),
// against a local exchange of its own, in Debian's Chromium. Lighthouse judges the page as the
// website it also is, under its simulated network, so the files travel Brotli-compressed as the
// web edition's server sends them (the desktop host sends them decompressed over loopback).
// The peer is the minimal React page served the same way; their runs alternate for ROUNDS rounds
// and each figure is the median: the performance score, total blocking time and unused script.
// Lighthouse comes from its own folder (bench/lighthouse, pinned: later versions want a newer
// Node); scripts/bench installs it there.
//   node bench/lighthouse.bench.mjs [--rounds N]
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { figure, note } from '../../scripts/bench-figures.mjs';
import { buildMinimalReactPage, serveLikeTheHost } from './hostServing.mjs';
import { localExchangeBuilt, startOwnExchange } from './orderPage.mjs';

const WEB = resolve(import.meta.dirname, '..');
const DIST = join(WEB, process.env.APP_BENCH_DIST ?? 'dist');
const KIT = join(import.meta.dirname, 'lighthouse/node_modules/lighthouse');
const args = process.argv.slice(2);
const ROUNDS = Number(args[args.indexOf('--rounds') + 1]) || 3;

if (!existsSync(KIT)) {
  note('Lighthouse', 'not installed in web/bench/lighthouse (npm ci there); not measured');
  console.error('lighthouse bench: web/bench/lighthouse has no node_modules (npm ci there)');
  process.exit(2);
}
if (!existsSync(join(DIST, 'index.html')) || !localExchangeBuilt()) {
  console.error('lighthouse bench: needs the devnet build (web/dist) and the local exchange');
  process.exit(2);
}
const { default: lighthouse } = await import(pathToFileURL(join(KIT, 'core/index.js')).href);
const { default: desktopConfig } = await import(pathToFileURL(join(KIT, 'core/config/desktop-config.js')).href);

const exchange = await startOwnExchange(1);
const minimalPage = await buildMinimalReactPage();
const trade = await serveLikeTheHost(DIST, { exchangeAddress: new URL(exchange.origin).host, brotliOnTheWire: true });
const minimal = await serveLikeTheHost(minimalPage.dir, { brotliOnTheWire: true });
const port = await new Promise((ok) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port: free } = probe.address();
    probe.close(() => ok(free));
  });
});
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: [
    '--headless',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--remote-debugging-port=${port}`,
  ],
});

async function audit(url) {
  const { lhr } = await lighthouse(url, { port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] }, desktopConfig);
  if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.message}`);
  const observed = lhr.audits.metrics.details?.items?.[0] ?? {};
  return {
    score: lhr.categories.performance.score * 100,
    tbt: lhr.audits['total-blocking-time'].numericValue,
    unusedScript: (lhr.audits['unused-javascript'].details?.overallSavingsBytes ?? 0) / 1000,
    // What the score is made of: the simulated times it weighs, and the page's own (unthrottled) ones.
    fcp: lhr.audits['first-contentful-paint'].numericValue,
    lcp: lhr.audits['largest-contentful-paint'].numericValue,
    si: lhr.audits['speed-index'].numericValue,
    cls: lhr.audits['cumulative-layout-shift'].numericValue,
    seenFcp: observed.observedFirstContentfulPaint ?? NaN,
    seenLcp: observed.observedLargestContentfulPaint ?? NaN,
    seenSi: observed.observedSpeedIndex ?? NaN,
  };
}

const runs = { trade: [], minimal: [] };
try {
  for (let r = 0; r < ROUNDS; r++) {
    runs.trade.push(await audit(`${trade.origin}/trade/ETH`));
    runs.minimal.push(await audit(`${minimal.origin}/`));
  }
} finally {
  await browser.close();
  await trade.close();
  await minimal.close();
  minimalPage.remove();
  await exchange.stop();
}
const median = (side, key) => [...runs[side].map((x) => x[key])].sort((a, b) => a - b)[Math.floor(ROUNDS / 2)];
const row = (key) => [median('trade', key), median('minimal', key)];
const [score, tbt, unused] = [row('score'), row('tbt'), row('unusedScript')];
console.log(
  `Lighthouse ${lighthouse.version ?? '12'} desktop, median of ${ROUNDS} alternating rounds: /trade/ETH against a minimal React page`,
);
console.log(`  performance score ${score[0].toFixed(0)} (minimal ${score[1].toFixed(0)})`);
console.log(`  total blocking time ${tbt[0].toFixed(0)} ms (minimal ${tbt[1].toFixed(0)} ms)`);
console.log(`  unused script ${unused[0].toFixed(0)} KB (minimal ${unused[1].toFixed(0)} KB)`);
const ms = (key) => row(key).map((v) => `${v.toFixed(0)} ms`);
for (const [key, label] of [
  ['fcp', 'first contentful paint, simulated'],
  ['lcp', 'largest contentful paint, simulated'],
  ['si', 'speed index, simulated'],
  ['seenFcp', 'first contentful paint, as run'],
  ['seenLcp', 'largest contentful paint, as run'],
  ['seenSi', 'speed index, as run'],
]) {
  const [t, m] = ms(key);
  console.log(`  ${label} ${t} (minimal ${m})`);
}
console.log(`  layout shift ${row('cls')[0].toFixed(3)} (minimal ${row('cls')[1].toFixed(3)})`);
figure('Lighthouse desktop, /trade/ETH: performance score', score[0], 'points', { name: 'minimal React page', value: score[1] });
figure('Lighthouse desktop, /trade/ETH: total blocking time', tbt[0], 'ms', { name: 'goal', value: 50 });
figure('Lighthouse desktop, /trade/ETH: unused script', unused[0], 'KB', { name: 'goal', value: 60 });

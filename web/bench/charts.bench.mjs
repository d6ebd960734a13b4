// Main chart benchmark in headless Chromium against the local exchange.
// 1. Four charts open (layout "4"): the cost of each 500 ms stream flush that carries candles, from
//    the store write through every chart's live-bar update, and the frame that paints it. The local
//    exchange trades only every few seconds, so the benchmark tops the socket up with ten candle
//    updates a second in the exchange's own message form; they go through the client's real
//    decode, merge and flush.
// 2. Market switches from the market selector: the time from the keypress to the first painted
//    candle of the new market.
// The client is built in e2e mode into a temporary folder (or BENCH_DIST=<folder> serves a built one);
// the page's exchange address is pointed at an exchange on free ports of its own.
// Run: cd web && node bench/charts.bench.mjs   (QUORLIN_DEVNET_EXCHANGE=<binary> for another build)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { figure } from '../../scripts/bench-figures.mjs';
import { localExchangeBuilt, startOwnExchange } from './orderPage.mjs';
import { serveHarness } from './tradeHarness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '..');
const { chromium } = await import(resolve(webDir, 'node_modules/playwright-core/index.mjs'));

const SECONDS = Number(process.env.CHARTS_BENCH_SECONDS ?? 20);
const SWITCHES = Number(process.env.CHARTS_BENCH_SWITCHES ?? 6);
if (!localExchangeBuilt()) {
  console.error('charts bench: the local exchange is not built (build/devnet/exchange) and QUORLIN_DEVNET_EXCHANGE is not set');
  process.exit(2);
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const quantile = (xs, q) => (xs.length ? [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))] : 0);
const round = (v) => Math.round(v * 100) / 100;
const stats = (xs) => ({
  n: xs.length,
  meanMs: round(xs.reduce((a, b) => a + b, 0) / (xs.length || 1)),
  p50Ms: round(quantile(xs, 0.5)),
  p95Ms: round(quantile(xs, 0.95)),
  maxMs: round(Math.max(0, ...xs)),
});

// Runs in the page: stores four charts before the client starts, and times candle flushes.
function instrument() {
  localStorage.setItem('layoutPreferences', JSON.stringify({ chartLayout: '4', chartProvider: 'tradingview' }));
  localStorage.setItem('quorlin.chart.settings', JSON.stringify({ layout: '4', active: 0, charts: [] }));
  window.__flushes = [];
  const live = { socket: null, last: null };
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      live.socket = this;
      this.addEventListener('message', (e) => {
        if (typeof e.data !== 'string' || !e.data.includes('candle:0:')) return;
        const m = JSON.parse(e.data);
        if (m.candles?.length) live.last = { channel: m.channel, bar: m.candles[m.candles.length - 1] };
      });
    }
  };
  window.__startCandles = () =>
    setInterval(() => {
      if (!live.last || !live.socket) return;
      const b = { ...live.last.bar };
      const c = b.c * (1 + (Math.random() - 0.5) * 0.0004);
      Object.assign(b, {
        c,
        C: c,
        h: Math.max(b.h, c),
        H: Math.max(b.h, c),
        l: Math.min(b.l, c),
        L: Math.min(b.l, c),
        v: b.v + 0.01,
        V: b.V + c * 0.01,
        i: b.i + 1,
      });
      live.last.bar = b;
      const data = JSON.stringify({ type: 'update/candle', channel: live.last.channel, timestamp: Date.now(), candles: [b] });
      live.socket.dispatchEvent(new MessageEvent('message', { data }));
    }, 100);
  const hook = setInterval(() => {
    const app = window.__quorlinStream?.app;
    if (!app) return;
    clearInterval(hook);
    const setState = app.setState;
    app.setState = (...args) => {
      const before = app.getState().newCandlesticks;
      const t0 = performance.now();
      setState(...args);
      const t1 = performance.now();
      if (app.getState().newCandlesticks === before || !window.__measure) return;
      // the frame that paints the update: its start until the frame after it begins
      requestAnimationFrame((f0) => requestAnimationFrame((f1) => window.__flushes.push({ sync: t1 - t0, frame: f1 - f0 })));
    };
  }, 1);
}

let outDir;
let dist = process.env.BENCH_DIST && resolve(webDir, process.env.BENCH_DIST);
if (!dist) {
  outDir = mkdtempSync(join(tmpdir(), 'quorlin-charts-bench-'));
  const { build } = await import('vite');
  await build({ root: webDir, mode: 'e2e', logLevel: 'warn', build: { outDir, emptyOutDir: true } });
  dist = outDir;
}
const exchange = await startOwnExchange(3);
const site = await serveHarness(dist, { exchangeAddress: new URL(exchange.origin).host });
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.addInitScript(instrument);
  await page.goto(`${site.url}/trade/ETH`);
  await page.locator('#tv-price-chart[data-loaded="true"]').waitFor({ timeout: 60_000 });
  await page.waitForFunction(() => document.querySelectorAll('#tv-price-chart .kit-pane[data-bars]').length === 4, null, {
    timeout: 30_000,
  });

  // 1. flushes into four charts
  await page.waitForFunction(() => document.querySelectorAll('#tv-price-chart .kit-pane[data-bars]').length === 4);
  await page.evaluate(() => window.__startCandles());
  await sleep(2000);
  await page.evaluate(() => {
    window.__flushes.length = 0;
    window.__measure = true;
  });
  await sleep(SECONDS * 1000);
  const flushes = await page.evaluate(() => {
    window.__measure = false;
    return window.__flushes;
  });

  // 2. market switches, timed in the page from the keypress to the frame after the new market's bars land
  const switchTimes = [];
  for (let i = 0; i < SWITCHES; i++) {
    const [query, symbol] = i % 2 === 0 ? ['btc', 'BTC'] : ['eth', 'ETH'];
    await page.getByTestId('market-selector-trigger').click();
    await page.getByTestId('market-search').fill(query);
    await page.keyboard.press('ArrowDown');
    await page.evaluate((sym) => {
      window.__switch = new Promise((ok) => {
        const t0 = performance.now();
        const done = () => {
          const pane = document.querySelector('#tv-price-chart .kit-pane[data-active="true"]');
          if (pane?.dataset.symbol === sym && Number(pane.dataset.bars) > 0) {
            observer.disconnect();
            requestAnimationFrame(() => ok(performance.now() - t0));
          }
        };
        const observer = new MutationObserver(done);
        observer.observe(document.getElementById('tv-price-chart'), { subtree: true, attributes: true });
      });
    }, symbol);
    await page.keyboard.press('Enter');
    switchTimes.push(await page.evaluate(() => window.__switch));
    await sleep(1000);
  }

  const report = {
    charts: 4,
    seconds: SECONDS,
    flushSyncMs: stats(flushes.map((f) => f.sync)),
    flushFrameMs: stats(flushes.map((f) => f.frame)),
    firstCandlesAfterSwitchMs: stats(switchTimes),
  };
  console.log(JSON.stringify(report, null, 2));
  figure('charts: one candle flush into 4 charts (mean, script)', report.flushSyncMs.meanMs, 'ms');
  figure('charts: the frame that paints it (mean)', report.flushFrameMs.meanMs, 'ms');
  figure('charts: first candles after a market switch (median)', report.firstCandlesAfterSwitchMs.p50Ms, 'ms');
} finally {
  await browser.close();
  await site.close();
  await exchange.stop();
  if (outDir) rmSync(outDir, { recursive: true, force: true });
}

// Trade page rendering benchmark in headless Chromium against the local exchange.
// The page opens ETH on the local exchange with the order book (a box tall enough for 50 levels a
// side, flashes on) and the trades list, each under a <Profiler> in a profiling build. The local
// exchange's own book changes only a few levels a second (its book follows a clock), so the
// benchmark tops the socket up to 2,000 book-level deltas a second (plus 20 trades a second) in
// the exchange's own message form; they go through the client's real decode, merge and 500 ms flush.
// Reports, over 30 s: render time of each component per flush, and dropped frames (gaps in
// requestAnimationFrame).
// The exchange runs on free ports of its own; the page built for the e2e port is pointed at it.
// Run: cd web && node bench/trade.bench.mjs   (QUORLIN_DEVNET_EXCHANGE=<binary> for another build)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { figure } from '../../scripts/bench-figures.mjs';
import { localExchangeBuilt, startOwnExchange } from './orderPage.mjs';
import { buildTradeHarness, serveHarness } from './tradeHarness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(resolve(here, '../node_modules/playwright-core/index.mjs'));

const SECONDS = Number(process.env.TRADE_BENCH_SECONDS ?? 30);
const DELTAS_PER_SECOND = 2_000;
if (!localExchangeBuilt()) {
  console.error('trade bench: the local exchange is not built (build/devnet/exchange) and QUORLIN_DEVNET_EXCHANGE is not set');
  process.exit(2);
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Runs in the page before the client: counts book-level deltas arriving on the stream, can add
// more in the exchange's message form, and records animation frames.
function instrument(deltasPerSecond) {
  const stats = { levels: 0, injected: 0 };
  const state = { socket: null, bestAsk: 0, bestBid: 0, decimals: 2 };
  window.__streamStats = stats;
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      state.socket = this;
      this.addEventListener('message', (e) => {
        if (typeof e.data !== 'string' || !e.data.includes('order_book')) return;
        try {
          const book = JSON.parse(e.data).order_book;
          if (!book) return;
          stats.levels += (book.asks?.length ?? 0) + (book.bids?.length ?? 0);
          if (book.asks?.[0]) {
            state.bestAsk = Number(book.asks[0].price);
            state.decimals = (book.asks[0].price.split('.')[1] ?? '').length;
          }
          if (book.bids?.[0]) state.bestBid = Number(book.bids[0].price);
        } catch {
          // not JSON
        }
      });
    }
  };
  window.__startInjection = (marketId) => {
    const tick = 10 ** -state.decimals;
    const start = performance.now();
    let sent = 0;
    let seq = 0;
    // distinct offsets 1..80 ticks from the best price, so each message holds one entry per price
    const offsets = (n) => {
      const all = Array.from({ length: 80 }, (_, i) => i + 1);
      for (let i = all.length - 1; i > 0; i--) {
        const j = Math.floor(Math.random() * (i + 1));
        [all[i], all[j]] = [all[j], all[i]];
      }
      return all.slice(0, Math.min(n, 80));
    };
    const levels = (n, ask) =>
      offsets(n)
        .sort((a, b) => a - b)
        .map((k) => ({
          price: (ask ? state.bestAsk + k * tick : state.bestBid - k * tick).toFixed(state.decimals),
          size: (Math.random() < 0.1 ? 0 : Math.random() * 3 + 0.005).toFixed(4),
        }));
    const send = (payload) => state.socket?.dispatchEvent(new MessageEvent('message', { data: JSON.stringify(payload) }));
    window.__injectTimer = setInterval(() => {
      const due = Math.round(((performance.now() - start) * deltasPerSecond) / 1000) - sent;
      if (due > 0) {
        const asks = levels(Math.ceil(due / 2), true);
        const bids = levels(due - asks.length, false);
        sent += asks.length + bids.length;
        stats.injected += asks.length + bids.length;
        send({ type: 'update/order_book', channel: `order_book@tier2:${marketId}`, order_book: { asks, bids } });
      }
      if (++seq % 5 === 0) {
        const id = 9_000_000_000 + seq;
        const price = ((state.bestAsk + state.bestBid) / 2).toFixed(state.decimals);
        send({
          type: 'update/trade_fe',
          channel: `trade_fe:${marketId}`,
          trades: [
            {
              trade_id: id,
              trade_id_str: String(id),
              tx_hash: id.toString(16),
              type: 'trade',
              market_id: marketId,
              size: (Math.random() * 2).toFixed(4),
              price,
              usd_amount: '0',
              is_maker_ask: Math.random() < 0.5,
              timestamp: Date.now(),
            },
          ],
        });
      }
    }, 10);
  };
  window.__frames = [];
  const loop = (t) => {
    window.__frames.push(t);
    requestAnimationFrame(loop);
  };
  requestAnimationFrame(loop);
}

const quantile = (xs, q) => {
  if (!xs.length) return 0;
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const round = (v) => Math.round(v * 100) / 100;

function summarise(renders, id) {
  // the flush is one store update, so one commit; sum the component's work per commit
  const perCommit = new Map();
  for (const r of renders) if (r.id === id && r.phase !== 'mount') perCommit.set(r.at, (perCommit.get(r.at) ?? 0) + r.duration);
  const xs = [...perCommit.values()];
  return {
    commits: xs.length,
    meanMs: round(xs.reduce((a, b) => a + b, 0) / (xs.length || 1)),
    p50Ms: round(quantile(xs, 0.5)),
    p95Ms: round(quantile(xs, 0.95)),
    maxMs: round(Math.max(0, ...xs)),
  };
}

function droppedFrames(times) {
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  const period = quantile(gaps, 0.5) || 1000 / 60;
  let dropped = 0;
  for (const g of gaps) dropped += Math.max(0, Math.round(g / period) - 1);
  return { frames: times.length, periodMs: round(period), dropped, longestGapMs: round(Math.max(0, ...gaps)) };
}

const outDir = mkdtempSync(join(tmpdir(), 'quorlin-trade-bench-'));
await buildTradeHarness(outDir, { profiling: true });
const exchange = await startOwnExchange(1);
const site = await serveHarness(outDir, { exchangeAddress: new URL(exchange.origin).host });
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1000, height: 2400 } });
  await page.addInitScript(instrument, DELTAS_PER_SECOND);
  await page.goto(`${site.url}/trade/ETH?bench=1`);
  await page.getByTestId('ob-ask-row').first().waitFor({ timeout: 30_000 });
  await page.getByTestId('trade-row').first().waitFor({ timeout: 30_000 });
  await page.evaluate(() => window.__startInjection(0));
  await sleep(3000);
  await page.evaluate(() => {
    window.__tradeBench.renders.length = 0;
    window.__frames.length = 0;
    Object.assign(window.__streamStats, { levels: 0, injected: 0 });
  });
  await sleep(SECONDS * 1000);
  const data = await page.evaluate(() => ({ renders: window.__tradeBench.renders, frames: window.__frames, stream: window.__streamStats }));
  const report = {
    seconds: SECONDS,
    levelsRequested: Number(await page.getByTestId('order-book').getAttribute('data-levels')),
    askRowsShown: await page.getByTestId('ob-ask-row').count(),
    bidRowsShown: await page.getByTestId('ob-bid-row').count(),
    tradeRowsShown: await page.getByTestId('trade-row').count(),
    bookLevelDeltasPerSecond: Math.round(data.stream.levels / SECONDS),
    book: summarise(data.renders, 'book'),
    trades: summarise(data.renders, 'trades'),
    frames: droppedFrames(data.frames),
  };
  console.log(JSON.stringify(report, null, 2));
  figure('trade page: order book render per flush (mean)', report.book.meanMs, 'ms');
  figure('trade page: trades list render per flush (mean)', report.trades.meanMs, 'ms');
  figure(`trade page: dropped frames over ${SECONDS} s`, report.frames.dropped, 'frames');
  console.log(
    `order book: ${report.book.meanMs} ms mean, ${report.book.p95Ms} ms p95, ${report.book.maxMs} ms max per flush (${report.book.commits} commits, ${report.askRowsShown}+${report.bidRowsShown} rows)\n` +
      `trades list: ${report.trades.meanMs} ms mean, ${report.trades.p95Ms} ms p95, ${report.trades.maxMs} ms max per flush (${report.tradeRowsShown} rows)\n` +
      `dropped frames: ${report.frames.dropped} of ${report.frames.frames} over ${SECONDS} s (longest gap ${report.frames.longestGapMs} ms); stream ${report.bookLevelDeltasPerSecond} book-level deltas/s`,
  );
} finally {
  await browser.close();
  await site.close();
  await exchange.stop();
  rmSync(outDir, { recursive: true, force: true });
}

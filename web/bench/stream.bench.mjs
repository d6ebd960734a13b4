// Stream client benchmark: a synthetic feed of 2,000 book deltas a second across three markets
// goes through the real frame handler (decode, normalise, dispatch) into the buffers, with one
// flush per simulated 500 ms. Reports main-thread time per flush, store updates per second,
// MessagePack against JSON decode of a 500-level snapshot, and heap after 1 and 10 simulated minutes.
// Run: cd web && node bench/stream.bench.mjs
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';

const here = dirname(fileURLToPath(import.meta.url));
if (!process.env.STREAM_BENCH_CHILD) {
  // Re-run under vite-node (TypeScript sources) with a callable collector for honest heap figures.
  const r = spawnSync(
    process.execPath,
    ['--expose-gc', resolve(here, '../node_modules/vite-node/vite-node.mjs'), fileURLToPath(import.meta.url)],
    { stdio: 'inherit', env: { ...process.env, STREAM_BENCH_CHILD: '1' }, cwd: resolve(here, '..') },
  );
  process.exit(r.status ?? 1);
}

const { Packr } = await import('msgpackr');
const { figure } = await import('../../scripts/bench-figures.mjs');
const { useAppStore } = await import('../core/store/index.ts');
const { useStreamStore } = await import('../stream/connection/streamStore.ts');
const { flushStreamBuffers } = await import('../stream/merge/streamBuffers.ts');
const { decodeStreamFrame, prepareStreamDecoder } = await import('../stream/connection/decodeStreamFrame.ts');
const { FakeSocket } = await import('../stream/testing/fakeSocket.ts');

const DELTAS_PER_SECOND = 2_000;
const FLUSH_MS = 500;
const PER_FLUSH = (DELTAS_PER_SECOND * FLUSH_MS) / 1000;
const MARKETS = [0, 1, 2];
const SHOWN = 0;

// Deterministic pseudo-random numbers, so runs compare.
let seed = 42;
const rand = () => (seed = (seed * 1103515245 + 12345) & 0x7fffffff) / 0x7fffffff;

const market = (id) => ({ market_id: id, symbol: `M${id}`, market_type: 'perp', size_decimals: 4, price_decimals: 2 });
useAppStore.setState({
  perpsOrderBookMetas: Object.fromEntries(MARKETS.map((m) => [m, market(m)])),
  urlEnabledMarketIds: new Set(MARKETS),
  currentMarketId: SHOWN,
});

// Screens read the store through selectors; count each store update that reaches them.
let storeUpdates = 0;
useAppStore.subscribe(() => storeUpdates++);
useAppStore.subscribe((s) => s.orderBook?.asks[0]);

globalThis.WebSocket = FakeSocket;
await useStreamStore.getState().actions.init(
  'ws://bench/stream',
  () => {},
  async () => null,
  'json',
  null,
);
const ws = FakeSocket.last;
ws.open();
useStreamStore.getState().actions.subscribeMarket(SHOWN);

const level = (mid, side, depth) => ({
  price: (mid + (side === 'ask' ? 1 : -1) * (depth + 1) * 0.01).toFixed(2),
  size: (rand() * 10).toFixed(4),
});
const snapshot = (m, levels) => ({
  type: 'subscribed/order_book',
  channel: `order_book@tier2:${m}`,
  order_book: {
    asks: Array.from({ length: levels }, (_, i) => level(3000, 'ask', i)),
    bids: Array.from({ length: levels }, (_, i) => level(3000, 'bid', i)),
  },
});
const delta = (m) => {
  const depth = Math.floor(rand() * 600);
  const side = rand() < 0.5 ? 'ask' : 'bid';
  const l = level(3000, side, depth);
  if (rand() < 0.2) l.size = '0';
  return {
    type: 'update/order_book',
    channel: `order_book@tier2:${m}`,
    order_book: side === 'ask' ? { asks: [l], bids: [] } : { asks: [], bids: [l] },
  };
};

ws.receive(snapshot(SHOWN, 500));

// Frames prepared ahead: the benchmark measures the client, not the feed.
const FRAME_POOL = 20_000;
const frames = Array.from({ length: FRAME_POOL }, (_, i) => JSON.stringify(delta(MARKETS[i % MARKETS.length])));
let next = 0;

function period() {
  const t0 = performance.now();
  for (let i = 0; i < PER_FLUSH; i++) ws.onmessage({ data: frames[next++ % FRAME_POOL] });
  const t1 = performance.now();
  flushStreamBuffers();
  const t2 = performance.now();
  return { handle: t1 - t0, flush: t2 - t1 };
}

const heapMb = () => {
  globalThis.gc?.();
  return process.memoryUsage().heapUsed / 2 ** 20;
};

// Warm-up, then one simulated minute measured in detail.
for (let i = 0; i < 40; i++) period();
const handleTimes = [];
const flushTimes = [];
storeUpdates = 0;
const minutePeriods = 60_000 / FLUSH_MS;
for (let i = 0; i < minutePeriods; i++) {
  const { handle, flush } = period();
  handleTimes.push(handle);
  flushTimes.push(flush);
}
const updatesPerSecond = storeUpdates / 60;
const heapAt1 = heapMb();
for (let i = minutePeriods; i < 10 * minutePeriods; i++) period();
const heapAt10 = heapMb();

const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))];
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const book = useAppStore.getState().orderBook;

// Decode throughput of one 500-level snapshot in each encoding.
const snap = snapshot(SHOWN, 500);
const jsonFrame = JSON.stringify(snap);
const packed = new Packr({ useRecords: false, variableMapSize: true }).pack(snap);
const packFrame = packed.buffer.slice(packed.byteOffset, packed.byteOffset + packed.byteLength);
// The MessagePack reader loads on first use; a frame it cannot read would time nothing.
await prepareStreamDecoder('msgpack');
function decodeRate(frame, encoding) {
  if (!decodeStreamFrame(frame, encoding)) throw new Error(`the ${encoding} snapshot does not decode`);
  for (let i = 0; i < 200; i++) decodeStreamFrame(frame, encoding);
  const n = 2_000;
  const t0 = performance.now();
  for (let i = 0; i < n; i++) decodeStreamFrame(frame, encoding);
  const ms = performance.now() - t0;
  return { perSecond: (n / ms) * 1000, usEach: (ms / n) * 1000 };
}
const j = decodeRate(jsonFrame, 'json');
const m = decodeRate(packFrame, 'msgpack');

const f = (x, d = 3) => x.toFixed(d);
figure('stream: frame handling per 500 ms period (mean)', mean(handleTimes), 'ms');
figure('stream: store flush (mean)', mean(flushTimes), 'ms');
figure('stream: 500-level snapshot decode, MessagePack', m.usEach, 'us', { name: 'JSON', value: j.usEach });
figure('stream: heap growth, 1 to 10 min', heapAt10 - heapAt1, 'MiB');
console.log('stream client benchmark (synthetic feed, simulated time)');
console.log(`  feed: ${DELTAS_PER_SECOND} book deltas/s across ${MARKETS.length} markets, flush every ${FLUSH_MS} ms`);
console.log(`  per 500 ms period, handling ${PER_FLUSH} frames: mean ${f(mean(handleTimes))} ms, p99 ${f(pct(handleTimes, 99))} ms`);
console.log(
  `  per flush (store update): mean ${f(mean(flushTimes))} ms, p50 ${f(pct(flushTimes, 50))} ms, p99 ${f(pct(flushTimes, 99))} ms`,
);
console.log(`  main-thread share at 2,000 deltas/s: ${f(((mean(handleTimes) + mean(flushTimes)) / FLUSH_MS) * 100, 2)} %`);
console.log(`  store updates per second: ${f(updatesPerSecond, 2)}`);
console.log(`  book after 10 min: ${book.asks.length} asks, ${book.bids.length} bids`);
console.log(
  `  500-level snapshot: JSON ${jsonFrame.length} B, ${f(j.perSecond, 0)} decodes/s (${f(j.usEach, 1)} µs); ` +
    `MessagePack ${packFrame.byteLength} B, ${f(m.perSecond, 0)} decodes/s (${f(m.usEach, 1)} µs); ratio ${f(m.perSecond / j.perSecond, 2)}x`,
);
console.log(`  heap used after gc: 1 min ${f(heapAt1, 1)} MiB, 10 min ${f(heapAt10, 1)} MiB (growth ${f(heapAt10 - heapAt1, 1)} MiB)`);
useStreamStore.getState().actions.forceClose();
process.exit(0);

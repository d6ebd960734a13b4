// Order book, one update of N levels: a book of N levels a side is in the store; one stream update
// that changes N levels (half on each side, a tenth of them removals) goes through the client's
// own normalisation, routing, delta buffer and flush into the store, and on to what the screens
// read of it (the book view of 50 rows a side and the depth chart's series). Reports the median time of
// that update for N = 500, 1,000 and 5,000, and the time per level at each size (a flat figure
// per level means the cost grows linearly with the update).
// Run: cd web && node bench/order-book.bench.mjs
import { spawnSync } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
if (!process.env.BOOK_BENCH_CHILD) {
  const r = spawnSync(process.execPath, [resolve(here, '../node_modules/vite-node/vite-node.mjs'), fileURLToPath(import.meta.url)], {
    stdio: 'inherit',
    env: { ...process.env, BOOK_BENCH_CHILD: '1' },
    cwd: resolve(here, '..'),
  });
  process.exit(r.status ?? 1);
}

const { figure } = await import('../../scripts/bench-figures.mjs');
const { useAppStore } = await import('../core/store/index.ts');
const { normalizeStreamMessage } = await import('../stream/merge/normalizeStreamMessage.ts');
const { dispatchStreamMessage } = await import('../stream/merge/dispatchStreamMessage.ts');
const { buffers, flushStreamBuffers, resetStreamBuffersForTest } = await import('../stream/merge/streamBuffers.ts');
const { selectDepthChartData, selectDisplayOrderBook } = await import('../core/selectors/bookSelectors.ts');
const readByScreens = () => {
  const s = useAppStore.getState();
  return [selectDisplayOrderBook(s, { count: 50 }), selectDepthChartData(s)];
};

const MARKET = 0;
const ROUNDS = 41;
const text = (v) => v.toFixed(2);
const side = (n, ask, from, shift) =>
  Array.from({ length: n }, (_, i) => ({ price: text(from + (ask ? 1 : -1) * (i + shift) * 0.01), size: text(1 + ((i * 7) % 13)) }));

function oneUpdate(levels, round) {
  resetStreamBuffersForTest();
  buffers.marketId = MARKET;
  useAppStore.setState({ currentMarketId: MARKET });
  dispatchStreamMessage(
    normalizeStreamMessage({
      type: 'subscribed/order_book',
      channel: `order_book:${MARKET}`,
      order_book: { asks: side(levels, true, 3000, 1), bids: side(levels, false, 3000, 1) },
    }),
    () => {},
  );
  readByScreens();
  // Every other level of the book changes size, and every tenth of those goes.
  const change = (ask) =>
    side(levels, ask, 3000, 1)
      .filter((_, i) => i % 2 === round % 2)
      .map((l, i) => (i % 10 === 0 ? { ...l, size: '0.00' } : { ...l, size: text(Number(l.size) + 0.5) }));
  const update = { type: 'update/order_book', channel: `order_book:${MARKET}`, order_book: { asks: change(true), bids: change(false) } };
  const t = performance.now();
  dispatchStreamMessage(normalizeStreamMessage(update), () => {});
  flushStreamBuffers();
  const [view] = readByScreens();
  const ms = performance.now() - t;
  if (!view.asks.length || !view.bids.length) throw new Error('the book view is empty');
  return ms;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log('order book, one update of N levels into a book of N levels a side (median of rounds)');
for (const levels of [500, 1000, 5000]) {
  for (let i = 0; i < 5; i++) oneUpdate(levels, i);
  const times = Array.from({ length: ROUNDS }, (_, i) => oneUpdate(levels, i));
  const ms = median(times);
  console.log(`  N = ${String(levels).padStart(5)}: ${ms.toFixed(3)} ms, ${((1000 * ms) / levels).toFixed(2)} µs a level`);
  if (levels === 5000) figure('order book: one update of 5,000 levels (median)', ms, 'ms', { name: 'goal', value: 5 });
}
resetStreamBuffersForTest();
process.exit(0);

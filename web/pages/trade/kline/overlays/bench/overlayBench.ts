// The second chart with a position and 100 open orders: how long the overlay synchroniser takes to
// bring the chart's overlays in line with the records, and the frame that paints them.
import { init, type KLineData } from 'klinecharts';
import { klineChartStyles } from '../../klineStyles';
import { registerKlinePill } from '../klinePill';
import { buildLineRecords, type RecordInputs } from '../lineRecords';
import { syncOverlays, type Managed } from '../overlaySync';

const ORDERS = 100;
const chart = init(document.getElementById('chart')!, { styles: klineChartStyles, timezone: 'UTC' })!;
registerKlinePill();
const now = Date.UTC(2026, 11, 18);
const bars: KLineData[] = Array.from({ length: 500 }, (_, i) => {
  const p = 3000 + 40 * Math.sin(i / 20);
  return { timestamp: now - (500 - i) * 300_000, open: p, high: p + 6, low: p - 6, close: p + 2, volume: 10 };
});
chart.applyNewData(bars, false);

const t = (k: string) => ({ pnl: 'PnL', limit: 'Limit', sl: 'SL', tp: 'TP', price: 'Price', liq_price: 'Liq. Price' })[k] ?? k;
const noop = { cancel: () => {}, modify: () => {}, drag: () => {}, reverse: () => {}, close: () => {}, protect: () => {} };
const orders = (shift: number) =>
  Array.from({ length: ORDERS }, (_, i) => {
    const stop = i % 4 === 0;
    const price = 2960 + (i * 80) / ORDERS + shift;
    return {
      order_id: String(1000 + i),
      type: stop ? 'stop-loss' : 'limit',
      status: stop ? 'pending' : 'open',
      trigger_status: stop ? 'mark-price' : 'na',
      is_ask: i % 2 === 1,
      price,
      trigger_price: stop ? price : 0,
      initial_base_amount: 0.5,
      remaining_base_amount: stop ? 0 : 0.5,
    };
  });
const inputs = (mark: number, shift: number): RecordInputs => ({
  market: { market_id: 0, price_decimals: 2, size_decimals: 4 },
  mark,
  position: { position: 2, sign: 1, avg_entry_price: 3000 },
  liq: 2700,
  orders: orders(shift),
  hidePnl: false,
  canTrade: true,
  toggles: { showOrderLines: true, showPositionLine: true, showLiquidationLine: true, showMarkPriceChartLine: true },
  optimistic: null,
  t,
});

const frame = () => new Promise<number>((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));

/** Times one sync: the records for this state, the synchroniser, and the next painted frame. */
async function timed(managed: Managed, state: RecordInputs) {
  const start = performance.now();
  const list = buildLineRecords(state, noop);
  syncOverlays(chart, list, managed);
  const script = performance.now() - start;
  await frame();
  return { script, total: performance.now() - start };
}

(window as unknown as { __overlayBench: (runs: number) => Promise<unknown> }).__overlayBench = async (runs: number) => {
  const out = {
    create: [] as number[],
    createFrame: [] as number[],
    markTick: [] as number[],
    markTickFrame: [] as number[],
    allMoved: [] as number[],
    allMovedFrame: [] as number[],
    overlays: 0,
  };
  for (let r = 0; r < runs; r++) {
    chart.removeOverlay();
    const managed: Managed = new Map();
    const first = await timed(managed, inputs(3010, 0));
    out.create.push(first.script);
    out.createFrame.push(first.total);
    // A new mark price: the position's profit and the mark line change, the orders do not.
    const tick = await timed(managed, inputs(3010 + (r % 7) + 1, 0));
    out.markTick.push(tick.script);
    out.markTickFrame.push(tick.total);
    // Every order moved (a store snapshot after many modifies).
    const moved = await timed(managed, inputs(3010, 1 + (r % 5)));
    out.allMoved.push(moved.script);
    out.allMovedFrame.push(moved.total);
    out.overlays = managed.size;
  }
  return out;
};
(window as unknown as { __overlayBenchReady: boolean }).__overlayBenchReady = true;

// @vitest-environment jsdom
// The stand-in widget over a fake candle library: what survives a change of layout.
import { afterEach, beforeEach, expect, test, vi } from 'vitest';

interface FakeChart {
  overlays: Map<string, { points: { value?: number }[] }>;
  disposed: boolean;
}
const charts = vi.hoisted(() => [] as FakeChart[]);
vi.mock('klinecharts', () => {
  let seq = 0;
  const states = new WeakMap<object, FakeChart>();
  const init = () => {
    const state: FakeChart = { overlays: new Map(), disposed: false };
    charts.push(state);
    const api: Record<string, unknown> = {
      createOverlay: (o: { points: { value?: number }[] }) => {
        const id = `o${++seq}`;
        state.overlays.set(id, { points: o.points });
        return id;
      },
      overrideOverlay: (o: { id: string; points: { value?: number }[] }) => state.overlays.set(o.id, { points: o.points }),
      removeOverlay: ({ id }: { id: string }) => state.overlays.delete(id),
      getDataList: () => [],
      getVisibleRange: () => ({ from: 0, to: 0 }),
      getBarSpace: () => ({ bar: 6 }),
    };
    const chart = new Proxy(api, { get: (t, k: string) => t[k] ?? (() => undefined) });
    states.set(chart, state);
    return chart;
  };
  return { init, dispose: (chart: object) => void (states.get(chart)!.disposed = true), registerOverlay: () => {} };
});

const { Widget } = await import('./widget');

const datafeed = {
  onReady: (cb: (c: { supported_resolutions: string[] }) => void) => cb({ supported_resolutions: [] }),
  searchSymbols: () => {},
  resolveSymbol: () => {},
  getBars: () => {},
  subscribeBars: () => {},
  unsubscribeBars: () => {},
};

beforeEach(() => {
  charts.length = 0;
  vi.stubGlobal('ResizeObserver', class { observe() {} disconnect() {} });
  document.body.innerHTML = '<div id="c"></div>';
});
afterEach(() => vi.unstubAllGlobals());

const shownPrices = () => charts.filter((c) => !c.disposed).flatMap((c) => [...c.overlays.values()].map((o) => o.points[0]?.value));

test.each([
  ['more charts: the lines stay with their chart', 's', '2h'],
  ['fewer charts: the lines of a removed chart go to the active one', '2h', 's'],
] as const)('%s', async (_, from, to) => {
  const w = new Widget({ container: 'c', datafeed, symbol: 'ETH', interval: '5', saved_data: { layout: from, active: from === 's' ? 0 : 1 } });
  const line = w.activeChart().createOrderLine().setPrice(99);
  await Promise.resolve();
  expect(shownPrices()).toEqual([99]);

  w.setLayout(to);
  expect(shownPrices()).toEqual([99]);
  // The client's line still answers and moves on the new chart.
  line.setPrice(97);
  expect(shownPrices()).toEqual([97]);
  line.remove();
  expect(shownPrices()).toEqual([]);
});

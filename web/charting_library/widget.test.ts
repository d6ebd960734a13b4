// @vitest-environment jsdom
// The stand-in widget over a fake candle library: what survives a change of layout.
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';

interface FakeChart {
  overlays: Map<string, { points: { value?: number }[] }>;
  indicators: Map<string, { name: string; paneId: string; extendData?: unknown }>;
  disposed: boolean;
}
const charts = vi.hoisted(() => [] as FakeChart[]);
vi.mock('klinecharts', () => {
  let seq = 0;
  const states = new WeakMap<object, FakeChart>();
  const init = () => {
    const state: FakeChart = { overlays: new Map(), indicators: new Map(), disposed: false };
    charts.push(state);
    const api: Record<string, unknown> = {
      createOverlay: (o: { points: { value?: number }[] }) => {
        const id = `o${++seq}`;
        state.overlays.set(id, { points: o.points });
        return id;
      },
      overrideOverlay: (o: { id: string; points: { value?: number }[] }) => state.overlays.set(o.id, { points: o.points }),
      removeOverlay: ({ id }: { id: string }) => state.overlays.delete(id),
      createIndicator: (value: string | { name: string; extendData?: unknown }, _stack: boolean, pane: { id: string }) => {
        const id = `i${++seq}`;
        const v = typeof value === 'string' ? { name: value } : value;
        state.indicators.set(id, { name: v.name, paneId: pane.id, extendData: v.extendData });
        return id;
      },
      removeIndicator: (f: { id?: string; name?: string; paneId?: string }) => {
        for (const [id, i] of state.indicators)
          if (
            (f.id === undefined || f.id === id) &&
            (f.name === undefined || f.name === i.name) &&
            (f.paneId === undefined || f.paneId === i.paneId)
          )
            state.indicators.delete(id);
      },
      getDataList: () => [],
      getVisibleRange: () => ({ from: 0, to: 0 }),
      getBarSpace: () => ({ bar: 6 }),
      getStyles: () => ({ candle: { bar: { upColor: 'green', downColor: 'red', noChangeColor: 'gray' } } }),
    };
    const chart = new Proxy(api, { get: (t, k: string) => t[k] ?? (() => undefined) });
    states.set(chart, state);
    return chart;
  };
  return {
    // The library's value sets the stand-in widget names.
    ActionType: {
      OnCrosshairChange: 'onCrosshairChange',
      OnScroll: 'onScroll',
      OnZoom: 'onZoom',
      OnVisibleRangeChange: 'onVisibleRangeChange',
    },
    CandleType: { CandleSolid: 'candle_solid', CandleUpStroke: 'candle_up_stroke', Ohlc: 'ohlc', Area: 'area' },
    DomPosition: { Main: 'main', YAxis: 'yAxis' },
    IndicatorSeries: { Price: 'price' },
    TooltipShowRule: { None: 'none' },
    init,
    dispose: (chart: object) => void (states.get(chart)!.disposed = true),
    registerOverlay: () => {},
    registerIndicator: () => {},
  };
});

const { Widget } = await import('./widget');
const { comparePoints } = await import('./compareSeries');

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
  vi.stubGlobal(
    'ResizeObserver',
    class {
      observe() {}
      disconnect() {}
    },
  );
  document.body.innerHTML = '<div id="c"></div>';
});
afterEach(() => vi.unstubAllGlobals());

const shownPrices = () => charts.filter((c) => !c.disposed).flatMap((c) => [...c.overlays.values()].map((o) => o.points[0]?.value));

test.each([
  ['more charts: the lines stay with their chart', 's', '2h'],
  ['fewer charts: the lines of a removed chart go to the active one', '2h', 's'],
] as const)('%s', async (_, from, to) => {
  const w = new Widget({
    container: 'c',
    datafeed,
    symbol: 'ETH',
    interval: '5',
    saved_data: { layout: from, active: from === 's' ? 0 : 1 },
  });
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

describe('the kit dialogs', () => {
  const bars = (base: number) =>
    Array.from({ length: 5 }, (_, i) => ({ time: 60_000 * i, open: base, high: base, low: base, close: base + i, volume: 1 }));
  const feed = () => {
    const searchSymbols = vi.fn((_text: string, _exchange: string, _type: string, onResult: (items: unknown[]) => void) =>
      onResult([
        { symbol: 'ETH', description: 'Ethereum', ticker: '0-2-ETH' },
        { symbol: 'BTC', description: 'Bitcoin', ticker: '1-1-BTC' },
      ]),
    );
    return {
      ...datafeed,
      onReady: (cb: (c: { supported_resolutions: string[]; symbols_types: { name: string; value: string }[] }) => void) =>
        cb({
          supported_resolutions: [],
          symbols_types: [
            { name: 'crypto', value: 'crypto' },
            { name: 'forex', value: 'forex' },
          ],
        }),
      searchSymbols,
      resolveSymbol: (name: string, onResolve: (info: { name: string; ticker: string; pricescale: number }) => void) =>
        onResolve({ name, ticker: name === 'BTC' ? '1-1-BTC' : '0-2-ETH', pricescale: name === 'BTC' ? 10 : 100 }),
      getBars: (info: { name: string }, _r: string, _p: unknown, onHistory: (b: unknown[], meta: { noData: boolean }) => void) =>
        onHistory(bars(info.name === 'BTC' ? 60_000 : 2_000), { noData: false }),
    };
  };
  const dialog = (testId: string) => document.querySelector<HTMLDialogElement>(`[data-testid="${testId}"]`);
  const option = (d: HTMLElement, name: string) =>
    [...d.querySelectorAll('button')].find((b) => b.textContent?.startsWith(name)) as HTMLButtonElement;
  const indicators = () => charts.filter((c) => !c.disposed).flatMap((c) => [...c.indicators.values()]);
  const saved = (w: InstanceType<typeof Widget>) => {
    let state: { charts: { studies?: string[]; compare?: string[] }[] } = { charts: [] };
    w.save((s) => (state = s as typeof state));
    return state;
  };

  test('Compare searches the datafeed, draws the chosen symbol over the candles, and the chart keeps it', () => {
    const f = feed();
    const w = new Widget({ container: 'c', datafeed: f as never, symbol: 'ETH', interval: '1' });
    w.activeChart().executeActionById('compareOrAdd');
    const d = dialog('kit-compare-dialog')!;
    expect(d.getAttribute('aria-labelledby')).toBe(d.querySelector('h2')!.id);
    const search = d.querySelector('input')!;
    search.value = 'bt';
    search.dispatchEvent(new Event('input'));
    expect(f.searchSymbols).toHaveBeenLastCalledWith('bt', '', '', expect.any(Function));
    option(d, 'Forex').click();
    expect(f.searchSymbols).toHaveBeenLastCalledWith('bt', '', 'forex', expect.any(Function));
    // The chart's own symbol is not offered against itself.
    expect(option(d, 'ETH').disabled).toBe(true);
    option(d, 'BTC').click();
    expect(dialog('kit-compare-dialog')).toBeNull();
    const compared = indicators().find((i) => i.name === 'kitCompare')!;
    expect(compared.paneId).toBe('candle_pane');
    expect(Object.values((compared.extendData as { closes: Record<number, number> }).closes)).toEqual([
      60_000, 60_001, 60_002, 60_003, 60_004,
    ]);
    const state = saved(w);
    expect(state.charts[0].compare).toEqual(['BTC']);

    // Reopened from saved state it compares BTC again; the dialog removes it.
    w.remove();
    charts.length = 0;
    const again = new Widget({ container: 'c', datafeed: f as never, symbol: 'ETH', interval: '1', saved_data: state });
    expect(indicators().filter((i) => i.name === 'kitCompare')).toHaveLength(1);
    again.activeChart().executeActionById('compareOrAdd');
    dialog('kit-compare-dialog')!.querySelector<HTMLButtonElement>('[aria-label="Remove BTC"]')!.click();
    expect(indicators().filter((i) => i.name === 'kitCompare')).toHaveLength(0);
    expect(saved(again).charts[0].compare).toEqual([]);
  });

  test('Indicators adds a study, removes one, and the chart keeps the choice', () => {
    const w = new Widget({ container: 'c', datafeed: feed() as never, symbol: 'ETH', interval: '1' });
    expect(indicators().map((i) => i.name)).toEqual(['VOL']);
    w.activeChart().executeActionById('insertIndicator');
    const d = dialog('kit-indicators-dialog')!;
    const search = d.querySelector('input')!;
    search.value = 'macd';
    search.dispatchEvent(new Event('input'));
    expect([...d.querySelectorAll('li button')].map((b) => b.getAttribute('data-study'))).toEqual(['MACD']);
    option(d, 'Moving Average Convergence').click();
    expect(option(d, 'Moving Average Convergence').getAttribute('aria-pressed')).toBe('true');
    search.value = '';
    search.dispatchEvent(new Event('input'));
    option(d, 'Moving Average').click();
    option(d, 'Volume').click();
    expect(indicators().map((i) => [i.name, i.paneId])).toEqual([
      ['MACD', 'kit-study-MACD'],
      ['MA', 'candle_pane'],
    ]);
    expect(saved(w).charts[0].studies).toEqual(['MACD', 'MA']);
    d.querySelector<HTMLButtonElement>('[aria-label="Close"]')!.click();
    expect(dialog('kit-indicators-dialog')).toBeNull();

    w.remove();
    charts.length = 0;
    new Widget({
      container: 'c',
      datafeed: feed() as never,
      symbol: 'ETH',
      interval: '1',
      saved_data: { charts: [{ symbol: 'ETH', resolution: '1', chartType: 1, studies: ['MA', 'NOPE'] }] },
    });
    expect(indicators().map((i) => i.name)).toEqual(['MA']);
  });
});

// main bars and compared closes as [time, close]
test.each([
  [
    'scaled to the main close at the first common bar',
    [
      [1, 100],
      [2, 200],
      [3, 190],
    ],
    [
      [2, 50],
      [3, 55],
    ],
    [{}, { value: 200, close: 50 }, { value: 220, close: 55 }],
  ],
  ['nothing in common: nothing drawn', [[1, 200]], [[5, 50]], [{}]],
] as const)('compared series: %s', (_, main, compared, expected) => {
  const closes = Object.fromEntries(compared.map(([time, close]) => [time, close]));
  expect(
    comparePoints(
      main.map(([timestamp, close]) => ({ timestamp, close })),
      closes,
    ),
  ).toEqual(expected);
});

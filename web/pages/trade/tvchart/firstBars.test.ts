import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import type { ChartBarsRequest } from '../../../stream/candles/fetchChartBars';
import { chartBarsRequest, FIRST_BARS, prefetchFirstBars, prefetchOpeningBars, takeFirstBars } from './firstBars';

const fetchChartBars = vi.hoisted(() => vi.fn());
vi.mock('../../../stream/candles/fetchChartBars', () => ({ fetchChartBars }));
const storage = vi.hoisted(() => ({ firstChart: null as string | null }));
vi.mock('../../../core/storage/accessors', () => ({ readLastSymbolForFirstChart: () => storage.firstChart }));

const initial = useAppStore.getState();
const metas = Object.values(selectOrderBookMetas(initial));
const perp = metas.find((m) => m.market_type === 'perp')!;
const other = metas.find((m) => m.market_id !== perp.market_id)!;
const FIVE_MIN = 300;
// Three seconds before a five-minute bar begins.
const T0 = Math.floor(1_797_000_000 / FIVE_MIN) * FIVE_MIN * 1000 - 3_000;
const BARS = [{ time: 1 }];

/** The chart's own first request, made `later` ms after the prefetch. */
const asked = (later: number, change: Partial<ChartBarsRequest> = {}): ChartBarsRequest => {
  const to = Math.floor((T0 + later) / 1000);
  return {
    ...chartBarsRequest(useAppStore.getState(), perp.market_id, '5', { from: to - FIRST_BARS * FIVE_MIN, to, countBack: FIRST_BARS }),
    ...change,
  };
};

beforeEach(async () => {
  useAppStore.setState({ preferences: { ...initial.preferences, candlestickResolution: '5' } });
  fetchChartBars.mockReset();
  fetchChartBars.mockResolvedValue(BARS);
  await takeFirstBars(asked(0)); // nothing left from an earlier case
  fetchChartBars.mockClear();
  storage.firstChart = null;
});
afterEach(() => useAppStore.setState(initial, true));

test('the chart takes the prefetched answer once, with no second request, when it holds every bar asked for', async () => {
  prefetchFirstBars(useAppStore.getState(), perp.symbol, T0);
  expect(fetchChartBars).toHaveBeenCalledTimes(1);
  expect(fetchChartBars.mock.calls[0][0]).toEqual(asked(0));
  await expect(takeFirstBars(asked(1_500), T0 + 1_500)).resolves.toBe(BARS);
  expect(takeFirstBars(asked(1_600), T0 + 1_600)).toBeUndefined();
  expect(fetchChartBars).toHaveBeenCalledTimes(1);
});

test.each([
  ['another market', 0, 1_000, { marketId: other.market_id }],
  ['another resolution', 0, 1_000, { resolution: '15' }],
  ['raw prices asked for', 0, 1_000, { showRawPrices: true }],
  ['mark-price candles asked for', 0, 1_000, { showMarkPriceCandles: true }],
  ['more bars than prefetched', 0, 1_000, { period: { from: 0, to: Math.floor((T0 + 1_000) / 1000), countBack: FIRST_BARS + 1 } }],
  ['a new bar begun since', 0, 4_000, {}],
  ['an answer older than ten seconds', -20_000, -9_000, {}],
])('no prefetched answer for %s', (_case, prefetchedAt, later, change) => {
  prefetchFirstBars(useAppStore.getState(), perp.symbol, T0 + prefetchedAt);
  expect(takeFirstBars(asked(later, change), T0 + later)).toBeUndefined();
});

test.each([
  ['failed', () => fetchChartBars.mockRejectedValueOnce(new Error('down'))],
  ['empty', () => fetchChartBars.mockResolvedValueOnce([])],
])('a %s prefetch is asked for again by the chart', async (_case, answer) => {
  answer();
  prefetchFirstBars(useAppStore.getState(), perp.symbol, T0);
  await expect(takeFirstBars(asked(500), T0 + 500)).resolves.toBe(BARS);
  expect(fetchChartBars).toHaveBeenCalledTimes(2);
  expect(fetchChartBars.mock.calls[1][0]).toEqual(asked(500));
});

test.each([
  ['the page of a listed market', () => `/trade/${perp.symbol}`, null, 1],
  ['a market the first chart does not keep', () => `/trade/${perp.symbol}`, () => other.symbol, 0],
  ['an unknown market', () => '/trade/NO-SUCH-MARKET', null, 0],
  ['a badly encoded symbol', () => '/trade/%E0%A4%A', null, 0],
  ['another page', () => '/portfolio', null, 0],
])('opening bars for %s', (_case, path, firstChart, requests) => {
  storage.firstChart = firstChart?.() ?? null;
  prefetchOpeningBars(useAppStore.getState(), path());
  expect(fetchChartBars).toHaveBeenCalledTimes(requests);
});

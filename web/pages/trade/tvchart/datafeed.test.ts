import { useAppStore } from '../../../core/store';
import type { ChartBar } from '../../../stream/candles/chartBar';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { createChartDatafeed, type LastBars } from './datafeed';
import { barKey, makeTicker } from './ticker';

const fetchChartBars = vi.hoisted(() => vi.fn());
const fetchInactiveOrders = vi.hoisted(() => vi.fn());
const registered = vi.hoisted(() => ({ value: true }));
vi.mock('../../../stream/candles/fetchChartBars', () => ({ fetchChartBars }));
vi.mock('../../../stream/history/historyPages', () => ({ fetchInactiveOrders }));
vi.mock('../../../tx/auth/registration', () => ({ isAccountRegistered: () => registered.value }));
vi.mock('../../../core/errorReporting/errorReporter', () => ({ captureException: vi.fn() }));

const initial = useAppStore.getState();
const metas = Object.values(selectOrderBookMetas(initial));
const perp = metas.find((m) => m.market_type === 'perp')!;
const other = metas.find((m) => m.market_type === 'perp' && m.market_id !== perp.market_id)!;
const info = { name: perp.symbol, ticker: makeTicker(perp.market_id, perp.price_decimals, perp.symbol) };
const bar = (time: number, close: number, marketId = perp.market_id): ChartBar => ({
  time,
  open: close,
  high: close,
  low: close,
  close,
  volume: 1,
  volumeBase: 1,
  lastTradeId: 0,
  marketId,
  resolution: '5m',
});
const period = { from: 0, to: 1, countBack: 10, firstDataRequest: true };

let lastBars: LastBars;
let feed: ReturnType<typeof createChartDatafeed>;
beforeEach(() => {
  useAppStore.setState({ currentMarketId: perp.market_id, accountIndex: 7 });
  lastBars = new Map();
  feed = createChartDatafeed(useAppStore, lastBars);
  registered.value = true;
  fetchChartBars.mockReset();
  fetchInactiveOrders.mockReset();
});
afterEach(() => useAppStore.setState(initial, true));

test('history: bars go to the kit and the newest one seeds the last-bar table; none reports noData and seeds nothing', async () => {
  const onHistory = vi.fn();
  fetchChartBars.mockResolvedValueOnce([bar(0, 1), bar(300_000, 2)]);
  await feed.getBars(info, '5', period, onHistory, vi.fn());
  expect(onHistory).toHaveBeenLastCalledWith([bar(0, 1), bar(300_000, 2)], { noData: false });
  expect(lastBars.get(barKey(perp.symbol, '5'))?.close).toBe(2);

  fetchChartBars.mockResolvedValueOnce([]);
  await feed.getBars(info, '15', period, onHistory, vi.fn());
  expect(onHistory).toHaveBeenLastCalledWith([], { noData: true });
  expect(lastBars.has(barKey(perp.symbol, '15'))).toBe(false);
});

test("mark-price candles follow the chart's own market, not the trade page's", async () => {
  const spot = metas.find((m) => m.market_type === 'spot')!;
  useAppStore.setState({ currentMarketId: spot.market_id, preferences: { ...initial.preferences, showMarkPriceCandles: true } });
  fetchChartBars.mockResolvedValue([]);
  await feed.getBars(info, '5', period, vi.fn(), vi.fn());
  await feed.getBars(
    { name: spot.symbol, ticker: makeTicker(spot.market_id, spot.price_decimals, spot.symbol) },
    '5',
    period,
    vi.fn(),
    vi.fn(),
  );
  expect(fetchChartBars.mock.calls.map(([r]) => [r.marketId, r.showMarkPriceCandles, r.disableMarkPrice])).toEqual([
    [perp.market_id, true, false],
    [spot.market_id, true, true],
  ]);
});

test('history failures reach the error callback, a missing ticker included', async () => {
  const onError = vi.fn();
  fetchChartBars.mockRejectedValueOnce(new Error('down'));
  await feed.getBars(info, '5', period, vi.fn(), onError);
  await feed.getBars({ name: perp.symbol }, '5', period, vi.fn(), onError);
  expect(onError.mock.calls).toEqual([['down'], ['Symbol ticker is required']]);
});

test('an unknown symbol calls the error callback on the next turn', async () => {
  const onResolve = vi.fn();
  const onError = vi.fn();
  vi.spyOn(console, 'error').mockImplementation(() => {});
  feed.resolveSymbol('NOPE', onResolve, onError);
  feed.resolveSymbol(info.ticker, onResolve, onError);
  expect(onResolve).not.toHaveBeenCalled();
  await new Promise((r) => setTimeout(r, 0));
  expect(onError).toHaveBeenCalledWith('Order book meta not found for symbol: NOPE');
  expect(onResolve.mock.calls[0][0]).toMatchObject({
    ticker: info.ticker,
    name: perp.symbol,
    pricescale: 10 ** perp.price_decimals,
    timezone: 'Etc/UTC',
  });
});

test('live bars: replace, open and skip through the shared last-bar table, and stop on unsubscribe', () => {
  const onBar = vi.fn();
  lastBars.set(barKey(perp.symbol, '5'), bar(600_000, 10));
  const guid = `${info.ticker}_#_5`;
  feed.subscribeBars(info, '5', onBar, guid);
  useAppStore.setState({ newCandlesticks: [bar(300_000, 9), bar(600_000, 11), bar(900_000, 12, other.market_id)] });
  useAppStore.setState({ newCandlesticks: [bar(900_000, 12)] });
  expect(onBar.mock.calls.map(([b]) => [b.time, b.close])).toEqual([
    [600_000, 11],
    [900_000, 12],
  ]);
  feed.unsubscribeBars(guid);
  expect(lastBars.has(barKey(perp.symbol, '5'))).toBe(false);
  useAppStore.setState({ newCandlesticks: [bar(1_200_000, 13)] as never });
  expect(onBar).toHaveBeenCalledTimes(2);
});

describe('marks', () => {
  const order = { type: 'limit', is_ask: true, filled_base_amount: '1', filled_quote_amount: '10', updated_at: 1_700_000_000 };

  test.each([
    ['marks switched off', () => useAppStore.setState({ preferences: { ...initial.preferences, showBuySellMarks: false } })],
    ['an unregistered account', () => (registered.value = false)],
  ])('%s: an empty answer at once, nothing fetched', async (_, arrange) => {
    arrange();
    const onData = vi.fn();
    await feed.getMarks(info, 0, 1, onData, '15');
    expect(onData).toHaveBeenCalledWith([]);
    expect(fetchInactiveOrders).not.toHaveBeenCalled();
  });

  test('an unknown market and a market changed meanwhile still get an (empty) answer', async () => {
    const onData = vi.fn();
    await feed.getMarks({ name: 'X', ticker: '99999-2-X' }, 0, 1, onData, '15');
    fetchInactiveOrders.mockImplementationOnce(async () => {
      useAppStore.setState({ currentMarketId: other.market_id });
      return { orders: [order] };
    });
    await feed.getMarks(info, 0, 1, onData, '15');
    expect(onData.mock.calls).toEqual([[[]], [[]]]);
  });

  test('orders are paged by cursor up to 500; a failing page keeps what came before', async () => {
    const page = (n: number, cursor?: string) => ({ orders: Array.from({ length: n }, () => order), next_cursor: cursor });
    fetchInactiveOrders.mockResolvedValueOnce(page(100, 'a')).mockResolvedValueOnce(page(100, 'b')).mockRejectedValueOnce(new Error('x'));
    const onData = vi.fn();
    await feed.getMarks(info, 10, 20, onData, '15');
    expect(fetchInactiveOrders.mock.calls.map(([p]) => p.cursor)).toEqual([undefined, 'a', 'b']);
    expect(fetchInactiveOrders.mock.calls[0][0]).toMatchObject({
      limit: 100,
      account_index: 7,
      market_id: perp.market_id,
      ask_filter: -1,
      between_timestamps: '10-20',
    });
    expect(onData.mock.calls[0][0][0].text).toMatch(/\(200 orders\)$/);

    fetchInactiveOrders.mockReset().mockResolvedValue(page(100, 'more'));
    await feed.getMarks(info, 10, 20, vi.fn(), '15');
    expect(fetchInactiveOrders).toHaveBeenCalledTimes(5);
  });
});

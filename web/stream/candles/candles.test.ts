import { afterEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { toChartBar } from './chartBar';
import { fetchCandlePages, CANDLE_HISTORY_START_MS, type CandlePageRequest } from './fetchCandlePages';
import { fetchChartBars } from './fetchChartBars';
import { resolutionToCandleChannel, resolutionToMs } from '../../trading/candles/resolution';

const MIN = 60_000;
const T0 = CANDLE_HISTORY_START_MS + 1_000 * MIN;
const candle = (t: number, v = 1, c = 1) => ({ t, o: 1, h: 1, l: 1, c, v, V: v, i: 0 });

/** Serves 1-minute candles ending before end_timestamp; `inclusive` also repeats the candle at it. */
function history(count: number, inclusive = false) {
  const all = Array.from({ length: count }, (_, k) => candle(T0 + k * MIN));
  const requests: CandlePageRequest[] = [];
  const fetch = async (r: CandlePageRequest) => {
    requests.push(r);
    const upTo = all.filter((c) => (inclusive ? c.t <= r.end_timestamp : c.t < r.end_timestamp) && c.t >= r.start_timestamp);
    return upTo.slice(-r.count_back);
  };
  return { all, requests, fetch };
}

describe('fetchCandlePages', () => {
  it('reads 1,200 candles in pages of 500, 500 and 200, oldest first', async () => {
    const h = history(2_000);
    const end = T0 + 2_000 * MIN;
    const got = await fetchCandlePages({ from: T0, to: end, countBack: 1_200 }, h.fetch);
    expect(h.requests.map((r) => r.count_back)).toEqual([500, 500, 200]);
    expect(h.requests[1].end_timestamp).toBe(h.all[1_500].t);
    expect(got.map((c) => c.t)).toEqual(h.all.slice(800).map((c) => c.t));
  });

  it('gives no duplicate when pages repeat the boundary candle', async () => {
    const h = history(2_000, true);
    const got = await fetchCandlePages({ from: T0, to: T0 + 1_999 * MIN, countBack: 1_200 }, h.fetch);
    const times = got.map((c) => c.t);
    expect(new Set(times).size).toBe(times.length);
    expect(times).toEqual([...times].sort((a, b) => a - b));
    expect(times.at(-1)).toBe(T0 + 1_999 * MIN);
  });

  it.each([
    ['a short first page ends the paging', { from: T0, to: T0 + 120 * MIN, countBack: 500 }, 1],
    ['a range ending at the history start', { from: T0 - 10 * MIN, to: CANDLE_HISTORY_START_MS, countBack: 10 }, 0],
    ['a range given in seconds', { from: 1_800_000_000, to: T0, countBack: 10 }, 0],
  ])('%s', async (_, range, requests) => {
    const h = history(120);
    await fetchCandlePages(range, h.fetch);
    expect(h.requests).toHaveLength(requests);
  });

  it('returns what was read when a page fails', async () => {
    let n = 0;
    const got = await fetchCandlePages({ from: T0, to: T0 + 2_000 * MIN, countBack: 1_000 }, async () => {
      if (n++ > 0) throw new Error('down');
      return Array.from({ length: 500 }, (_, k) => candle(T0 + (1_500 + k) * MIN));
    });
    expect(got).toHaveLength(500);
  });
});

describe('resolutions', () => {
  it.each([
    ['3', '1m', 180_000],
    ['1W', '1d', 604_800_000],
    ['120', '1h', 7_200_000],
    ['7', '', 0],
  ])('%s → %s', (r, period, ms) => {
    expect([resolutionToCandleChannel(r), resolutionToMs(r)]).toEqual([period, ms]);
  });

  // The raw field as the exchange may send it -> the price a raw-price bar shows (plain price 5).
  it.each([
    ['absent', undefined, 5],
    ['null', null, 5],
    ['0', 0, 5],
    ['a value', 7, 7],
  ])('a raw price that is %s', (_, rawValue, shown) => {
    const bar = toChartBar({ ...candle(0), o: 5, h: 5, l: 5, c: 5, O: rawValue, H: rawValue, L: rawValue, C: rawValue }, 1, '1m', true);
    expect([bar.open, bar.high, bar.low, bar.close]).toEqual([shown, shown, shown, shown]);
    expect(toChartBar({ ...candle(0), o: 5, O: rawValue }, 1, '1m', false).open).toBe(5);
  });
});

describe('fetchChartBars', () => {
  afterEach(() => {
    apiRegistry.candlesticksApi = null as never;
    vi.useRealTimers();
  });

  it('fills empty trade candles with mark-price candles and drops bars not before now', async () => {
    vi.useFakeTimers({ now: T0 + 3 * MIN });
    apiRegistry.candlesticksApi = {
      candles: async () => ({ c: [candle(T0, 2, 10), candle(T0 + MIN, 0, 11), candle(T0 + 2 * MIN, 3, 12), candle(T0 + 3 * MIN, 1, 13)] }),
      markPriceCandles: async () => ({ c: [candle(T0, 0, 20), candle(T0 + MIN, 0, 21)] }),
    } as never;
    const bars = await fetchChartBars({
      period: { from: T0 / 1000, to: (T0 + 10 * MIN) / 1000, countBack: 10 },
      marketId: 1,
      resolution: '1',
      showRawPrices: false,
    });
    expect(bars.map((b) => [b.close, b.volume])).toEqual([
      [10, 2],
      [21, 0],
      [12, 3],
    ]);
  });

  it('gives mark-price bars the trade volumes of the same time', async () => {
    vi.useFakeTimers({ now: T0 + 10 * MIN });
    apiRegistry.candlesticksApi = {
      candles: async () => ({ c: [candle(T0, 4, 10)] }),
      markPriceCandles: async () => ({ c: [candle(T0, 0, 20), candle(T0 + MIN, 0, 21)] }),
    } as never;
    const bars = await fetchChartBars({
      period: { from: T0 / 1000, to: (T0 + 5 * MIN) / 1000, countBack: 5 },
      marketId: 1,
      resolution: '1',
      showRawPrices: false,
      showMarkPriceCandles: true,
    });
    expect(bars.map((b) => [b.close, b.volume])).toEqual([
      [20, 4],
      [21, 0],
    ]);
  });
});

// @vitest-environment jsdom
import { act, renderHook, waitFor } from '@testing-library/react';
import type { Chart } from 'klinecharts';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { fetchChartBars } from '../../../stream/candles/fetchChartBars';
import { useKlineData } from './useKlineData';

vi.mock('../../../stream/candles/fetchChartBars', () => ({ fetchChartBars: vi.fn() }));
vi.mock('../tvchart/datafeed', () => ({ subscribeLiveBars: vi.fn(), unsubscribeLiveBars: vi.fn() }));

const initial = useAppStore.getState();
const perps = Object.values(selectOrderBookMetas(initial)).filter((m) => m.market_type === 'perp' && m.status === 'active');
afterEach(() => useAppStore.setState(initial, true));

/** Just enough of the candle library's chart to hold a data list. */
function fakeChart() {
  let list: { timestamp: number; close: number; open: number }[] = [];
  return {
    setLoadMoreDataCallback: vi.fn(),
    applyNewData: vi.fn((bars: typeof list) => (list = [...bars])),
    clearData: vi.fn(() => (list = [])),
    getDataList: () => list,
    updateData: vi.fn(),
    getStyles: () => ({ candle: { bar: {} } }),
    setStyles: vi.fn(),
  };
}

test('a market switch whose history fails to load does not leave the previous market on screen', async () => {
  const fetchBars = vi.mocked(fetchChartBars);
  fetchBars.mockResolvedValueOnce([{ time: 60_000, open: 1, high: 2, low: 0.5, close: 1.5, volume: 1 }] as never);
  useAppStore.setState({ currentMarketId: perps[0].market_id });
  const chart = fakeChart();
  const { result } = renderHook(() => useKlineData(chart as unknown as Chart));
  await waitFor(() => expect(result.current.loading).toBe(false));
  expect(chart.getDataList()).toHaveLength(1);

  fetchBars.mockRejectedValueOnce(new Error('offline'));
  vi.spyOn(console, 'error').mockImplementation(() => {});
  act(() => useAppStore.setState({ currentMarketId: perps[1].market_id }));
  await waitFor(() => expect(fetchBars).toHaveBeenCalledTimes(2));
  await waitFor(() => expect(result.current.loading).toBe(false));
  expect(chart.getDataList()).toEqual([]);
});

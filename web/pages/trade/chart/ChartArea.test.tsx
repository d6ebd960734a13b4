// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { ChartArea } from './ChartArea';

vi.mock('./lazyCharts', async () => {
  const { ChartToolbar } = await vi.importActual<typeof import('../tvchart/toolbar/ChartToolbar')>('../tvchart/toolbar/ChartToolbar');
  return {
    DepthChart: () => <div data-testid="depth" />,
    FundingPanel: () => <div data-testid="funding" />,
    // The second chart without its canvas: its toolbar still switches sections.
    KlineChart: (p: { onSelectSection: never }) => <ChartToolbar active="kline" onSelect={p.onSelectSection} />,
  };
});
// The main chart without its kit: its toolbar still switches sections.
vi.mock('../tvchart/ChartPanel', async () => {
  const { ChartToolbar } = await vi.importActual<typeof import('../tvchart/toolbar/ChartToolbar')>('../tvchart/toolbar/ChartToolbar');
  return { ChartPanel: (p: { activeSection: never; onSelectSection: never }) => <ChartToolbar active={p.activeSection} onSelect={p.onSelectSection} /> };
});
vi.mock('./MarketDetailsPanel', () => ({ MarketDetailsPanel: () => <div data-testid="details" /> }));

const initial = useAppStore.getState();
const metas = Object.values(selectOrderBookMetas(initial));
const perp = metas.find((m) => m.market_type === 'perp' && m.status === 'active')!;
const spot = metas.find((m) => m.market_type === 'spot' && m.status === 'active')!;
afterEach(() => useAppStore.setState(initial, true));

test('"Original" stores the second candle chart; funding is left when the market becomes spot', () => {
  useAppStore.setState({ currentMarketId: perp.market_id });
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ChartArea />
    </QueryClientProvider>,
  );
  fireEvent.click(screen.getByText('Original'));
  expect(useLayoutStore.getState().layoutPreferences.chartProvider).toBe('klinecharts');
  fireEvent.click(screen.getByText('funding'));
  expect(screen.getByTestId('chart-area').dataset.section).toBe('funding');
  act(() => useAppStore.setState({ currentMarketId: spot.market_id }));
  expect(screen.getByTestId('chart-area').dataset.section).toBe('kline');
  expect(screen.queryByText('funding')).toBeNull();
});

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
  return {
    ChartPanel: (p: { activeSection: never; onSelectSection: never }) => (
      <ChartToolbar active={p.activeSection} onSelect={p.onSelectSection} />
    ),
  };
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

test('a listed token without a market shows the empty-chart picture with its note and no chart or toolbar', () => {
  const tokens = [...(initial.tokens as object[]), { symbol: 'ZZQ', market: 'PERPS', is_allowed_mainnet: true }];
  useAppStore.setState({ tokens: tokens as never });
  const placeholder = Object.values(selectOrderBookMetas(useAppStore.getState())).find((m) => m.symbol === 'ZZQ')!;
  useAppStore.setState({ currentMarketId: placeholder.market_id });
  const { container } = render(
    <QueryClientProvider client={new QueryClient()}>
      <ChartArea />
    </QueryClientProvider>,
  );
  expect(placeholder.market_id).toBeLessThan(0);
  expect(screen.getByTestId('chart-area').textContent).toBe('coming_soon');
  expect(container.querySelector('img')?.getAttribute('src')).toBe('/empty-chart.svg');
  expect(screen.queryByText('Original')).toBeNull();
});

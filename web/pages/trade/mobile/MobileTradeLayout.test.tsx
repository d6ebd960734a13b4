// @vitest-environment jsdom
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { MemoryRouter } from 'react-router';
import { ResponsiveOverride } from '../../../app/ui/responsive';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { markFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { MobileTradeLayout } from './MobileTradeLayout';

vi.mock('../chart/ChartArea', () => ({ ChartArea: () => <div data-testid="view-price" /> }));
vi.mock('../chart/lazyCharts', () => ({
  DepthChart: () => <div data-testid="view-depth" />,
  FundingPanel: () => <div data-testid="view-funding" />,
}));
vi.mock('../chart/MarketDetailsPanel', () => ({ MarketDetailsPanel: () => <div data-testid="view-details" /> }));
vi.mock('../trades/BookTradesPanel', () => ({ BookTradesPanel: () => <div data-testid="view-book" /> }));
vi.mock('./MobileMarketHeader', () => ({ MobileMarketHeader: () => null, MobileStatsHeader: () => null }));
vi.mock('../../order-entry/close/ClosePositionForm', () => ({ OrderSizeSection: () => <div data-testid="close-size-section" /> }));
vi.mock('../../../app/startup/firstScreen', () => ({ markFirstScreenDrawn: vi.fn(), useFirstScreenDrawn: () => true }));
vi.mock('../../order-entry/orderPanelHooks', () => ({ useOrderFormResets: () => undefined, usePrefillRepeatOrder: () => undefined }));

const initial = useAppStore.getState();
const metas = Object.values(selectOrderBookMetas(initial));
const perp = metas.find((m) => m.market_type === 'perp' && m.status === 'active')!;
const spot = metas.find((m) => m.market_type === 'spot' && m.status === 'active')!;
afterEach(() => useAppStore.setState(initial, true));

const mount = () =>
  render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoryRouter>
        <ResponsiveOverride value={{ isMobile: true, isTablet: true }}>
          <MobileTradeLayout />
        </ResponsiveOverride>
      </MemoryRouter>
    </QueryClientProvider>,
  );
const tabs = () =>
  within(screen.getByTestId('mobile-tabs'))
    .getAllByRole('tab')
    .map((t) => t.textContent);

test('funding is a perpetual tab; switching to spot while on it lands on price', () => {
  useAppStore.setState({ currentMarketId: perp.market_id });
  mount();
  expect(tabs()).toEqual(['price', 'order_book', 'trades', 'depth', 'funding', 'details']);
  fireEvent.click(screen.getByText('funding'));
  expect(screen.getByTestId('view-funding')).toBeInTheDocument();
  act(() => useAppStore.setState({ currentMarketId: spot.market_id }));
  expect(tabs()).not.toContain('funding');
  expect(screen.getByTestId('view-price')).toBeInTheDocument();
});

test('the close-position sheet replaces the buy/sell bar until it is closed', async () => {
  useAppStore.setState({ currentMarketId: perp.market_id });
  mount();
  expect(screen.getByTestId('mobile-trade-buttons')).toBeInTheDocument();
  act(() => useAppStore.setState({ displayedForm: { type: 'closePosition' } as never }));
  expect(screen.queryByTestId('mobile-trade-buttons')).toBeNull();
  // The phone's sheets arrive with their drawer library on first use.
  expect(await screen.findByText('close_position')).toBeInTheDocument();
  expect(screen.getByTestId('close-size-section')).toBeInTheDocument();
  fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
  expect(useAppStore.getState().displayedForm.type).toBe('placeOrder');
  expect(screen.getByTestId('mobile-trade-buttons')).toBeInTheDocument();
});

test('the phone opens on the chart, which is its first screen: what waits for the book rows goes at once', () => {
  useAppStore.setState({ currentMarketId: perp.market_id });
  mount();
  expect(screen.getByTestId('view-price')).toBeInTheDocument();
  expect(markFirstScreenDrawn).toHaveBeenCalled();
});

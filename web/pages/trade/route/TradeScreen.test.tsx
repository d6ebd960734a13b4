// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm } from '../../../core/store/orderFormActions';

const market = { market_id: 7, symbol: 'OLD', status: 'inactive' };
vi.mock('../shared/useCurrentMarket', () => ({ useCurrentMarket: () => ({ market, isSpot: false, isPlaceholder: false }) }));
vi.mock('../../order-entry/orderPanelHooks', () => ({ useSpotOrderKindGuard: () => false, useOrderFormResets: () => {} }));
vi.mock('../chart/ChartArea', () => ({ ChartArea: () => null }));
vi.mock('../grid/PanelSlots', () => ({ UserTablesSlot: () => null }));
vi.mock('../selector/MarketSelector', () => ({ MarketSelector: () => null, MarketSelectorModal: () => null }));
vi.mock('../../order-entry/overview/AccountOverviewStats', () => ({ AccountOverviewStats: () => null }));
vi.mock('../../order-entry/close/ClosePositionForm', () => ({ OrderSizeSection: () => <div data-testid="close-form" /> }));
vi.mock('../../portfolio/closeAll/CloseAllPositionsModal', () => ({
  CloseAllPositionsModal: () => (useAppStore((s) => s.showCloseAllPositionsModal) ? <div data-testid="close-all" /> : null),
}));

const { TradeScreen } = await import('./TradeScreen');

describe('a delisted market', () => {
  test('its positions can still be closed from the tables: one by one, or all', async () => {
    render(<TradeScreen />);
    expect(screen.getByTestId('delisted-market-page')).toBeInTheDocument();
    expect(screen.queryByTestId('close-form')).toBeNull();
    act(() => setDisplayedForm({ type: 'closePosition' }));
    expect(await screen.findByTestId('close-form')).toBeInTheDocument();
    act(() => setDisplayedForm({ type: 'placeOrder' }));
    expect(screen.queryByTestId('close-form')).toBeNull();
    // The close-all dialog loads the first time it is asked for.
    act(() => useAppStore.setState({ showCloseAllPositionsModal: true }));
    expect(await screen.findByTestId('close-all')).toBeInTheDocument();
  });
});

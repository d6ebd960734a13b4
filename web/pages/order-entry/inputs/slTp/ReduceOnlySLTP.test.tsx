// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import '../../../../core/orderForm';
import { OrderDirection } from '../../../../trading/orderModel/accountEnums';
import { useAppStore, type AppState } from '../../../../core/store/appStore';
import { TooltipProvider } from '../../../../app/ui/Tooltip';
import { ReduceOnlySLTP as Section } from './ReduceOnlySLTP';

const ReduceOnlySLTP = () => (
  <TooltipProvider>
    <Section />
  </TooltipProvider>
);

const initial = useAppStore.getState();
afterEach(() => useAppStore.setState(initial, true));

function setForm(orderType: string) {
  const market0 = { ...initial.perpsOrderBookMetas['0'], size_decimals: 4, price_decimals: 2, default_initial_margin_fraction: 1000 };
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: 5,
      orderBook: { asks: [{ price: 100, size: 10 }], bids: [{ price: 99, size: 10 }] },
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, 0: market0 },
      perpsMarketsStats: { 0: { mark_price: 100 } },
      accounts: { 5: { positions: {}, assetBalances: {}, activeOrders: {} } },
      sizeInputValue: '2',
      preferences: {
        ...initial.preferences,
        orderType,
        pinnedInput: 'base',
        orderDirection: OrderDirection.Long,
        maxSLTPSlippage: 1,
        gainOption: '%',
        lossOption: '%',
      },
    } as unknown as AppState,
    true,
  );
}
const value = (id: string) => screen.getByTestId<HTMLInputElement>(id).value;

describe('ReduceOnlySLTP', () => {
  it('buy 2 at 100, 10x: TP 110 shows 100% gain; 50% gives trigger 105; SL 95 prefills 94.05', () => {
    setForm('market');
    render(<ReduceOnlySLTP />);
    act(() => screen.getByTestId('tp-sl-switch').click());
    fireEvent.change(screen.getByTestId('take_profit-trigger'), { target: { value: '110' } });
    expect(value('take_profit-gain-loss')).toBe('100.00');
    fireEvent.change(screen.getByTestId('take_profit-gain-loss'), { target: { value: '50' } });
    expect(value('take_profit-trigger')).toBe('105.00');
    fireEvent.change(screen.getByTestId('take_profit-unit'), { target: { value: '$' } });
    expect(value('take_profit-gain-loss')).toBe('10.00');
    expect(value('take_profit-trigger')).toBe('105.00');
    fireEvent.change(screen.getByTestId('stop_loss-trigger'), { target: { value: '95' } });
    expect(useAppStore.getState().stopLoss.limitPrice).toBe('94.05');
  });

  it('ticking reduce-only closes the section and clears both inputs', () => {
    setForm('limit');
    render(<ReduceOnlySLTP />);
    act(() => screen.getByTestId('tp-sl-switch').click());
    fireEvent.change(screen.getByTestId('stop_loss-trigger'), { target: { value: '95' } });
    act(() => screen.getByTestId('reduce-only').click());
    expect(screen.queryByTestId('sltp-stop_loss')).toBeNull();
    expect(screen.getByTestId<HTMLInputElement>('tp-sl-switch').disabled).toBe(true);
    expect(useAppStore.getState().stopLoss.value).toBe('');
  });

  it('stop kinds get no switch; spot gets no section', () => {
    setForm('stop-loss');
    const { unmount } = render(<ReduceOnlySLTP />);
    expect(screen.queryByTestId('tp-sl-switch')).toBeNull();
    expect(screen.getByTestId('reduce-only')).toBeTruthy();
    unmount();
    // A market order on the spot market, where the perpetual form would offer both.
    setForm('market');
    act(() =>
      useAppStore.setState({
        currentMarketId: 2048,
        orderBook: { asks: [{ price: 100, size: 10 }], bids: [{ price: 99, size: 10 }] },
      } as Partial<AppState>),
    );
    render(<ReduceOnlySLTP />);
    expect(screen.queryByTestId('tp-sl-switch')).toBeNull();
    expect(screen.queryByTestId('reduce-only')).toBeNull();
  });
});

// @vitest-environment jsdom
// The open-orders rows: the side in the market's own words, and a row click that opens another market.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { useAppStore } from '../../../core/store/appStore';
import { OpenOrdersTable } from './OpenOrdersTable';

const ACCOUNT = 7;
const SPOT = 2048; // ETH/USDC
const PERP = 0; // ETH
const initial = useAppStore.getState();

const order = (id: string, market: number, isAsk: boolean, price: number) => ({
  order_id: id,
  market_index: market,
  type: 'limit',
  is_ask: isAsk,
  status: 'open',
  trigger_status: 'na',
  price,
  trigger_price: 0,
  initial_base_amount: 1,
  remaining_base_amount: 1,
  filled_base_amount: 0,
  filled_quote_amount: 0,
  reduce_only: false,
  order_expiry: 0,
  created_at: 1,
  updated_at: Number(id),
});

beforeAll(() => {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
    width: 1200,
    height: 320,
    top: 0,
    left: 0,
    right: 1200,
    bottom: 320,
    x: 0,
    y: 0,
    toJSON() {},
  });
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(320);
  vi.spyOn(Element.prototype, 'clientWidth', 'get').mockReturnValue(1200);
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
beforeEach(() => {
  useAppStore.setState({
    currentMarketId: PERP,
    accounts: {
      [ACCOUNT]: {
        activeOrders: {
          [SPOT]: [order('4', SPOT, false, 100), order('3', SPOT, true, 200)],
          [PERP]: [order('2', PERP, false, 1_000), order('1', PERP, true, 2_000)],
        },
      },
    },
    preferences: { ...initial.preferences, tableSortingActiveOrdersPortfolio: [{ id: 'order.updated_at', desc: true }] },
  } as never);
});
afterEach(() => {
  cleanup();
  useAppStore.setState(initial, true);
});

function mount() {
  const navigate = vi.fn();
  render(
    <TooltipProvider>
      <OpenOrdersTable accountIndex={ACCOUNT} navigateToMarket={navigate} />
    </TooltipProvider>,
  );
  return navigate;
}
const cell = (row: number, id: string) => screen.getByTestId(`row-${row}-cell-${id}`).textContent;

describe('open orders', () => {
  // Without loaded texts the cells show the keys.
  test('spot orders say buy and sell, perpetual ones long and short', () => {
    mount();
    expect([0, 1, 2, 3].map((r) => `${cell(r, 'market.symbol')} ${cell(r, 'sideDisplayText')}`)).toEqual([
      'ETH/USDC buy',
      'ETH/USDC sell',
      'ETH long',
      'ETH short',
    ]);
  });

  test('on a desktop a row of another market opens it; a row of the current market does nothing', () => {
    const navigate = mount();
    fireEvent.click(screen.getByTestId('row-2'));
    expect(navigate).not.toHaveBeenCalled();
    fireEvent.click(screen.getByTestId('row-0'));
    expect(navigate).toHaveBeenCalledTimes(1);
    expect(navigate.mock.calls[0][0]).toMatchObject({ market_id: SPOT, symbol: 'ETH/USDC' });
  });
});

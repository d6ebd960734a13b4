// @vitest-environment jsdom
// The two table panels: their tabs, the tab a navigation asks for, and the tab-change event.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { analytics } from '../../../app/analytics';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { useAppStore } from '../../../core/store/appStore';
import { UserTablesPanel } from '../UserTablesPanel';
import { PortfolioTablesPanel } from './PortfolioTablesPanel';

const initial = useAppStore.getState();
const track = vi.spyOn(analytics, 'track').mockImplementation(() => {});

beforeEach(() => {
  // While the account is being decided the gate draws no table, so only the tab bar is under test.
  useAppStore.setState({ accountIndex: 7, accountExistence: 'Deciding' } as never);
  track.mockClear();
});
afterEach(() => {
  cleanup();
  useAppStore.setState(initial, true);
});

const providers = (children: ReactNode) => (
  <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { enabled: false } } })}>
    <TooltipProvider>{children}</TooltipProvider>
  </QueryClientProvider>
);
const tabKeys = () => screen.getAllByRole('tab').map((b) => b.dataset.testid?.replace(/^tab-/, ''));
const selected = () => screen.getByRole('tab', { selected: true }).dataset.testid;

function mountPortfolio(state?: unknown) {
  const router = createMemoryRouter([{ path: '/portfolio', element: <PortfolioTablesPanel /> }], {
    initialEntries: [{ pathname: '/portfolio', state }],
  });
  render(providers(<RouterProvider router={router} />));
  return router;
}

describe('portfolio tables panel', () => {
  test('offers its tabs in order, without strategies', () => {
    mountPortfolio();
    expect(tabKeys()).toEqual([
      'positions',
      'assets',
      'open_orders',
      'twap',
      'order_history',
      'trade_history',
      'funding_history',
      'liquidations',
      'public_pools',
      'deposits',
      'withdrawals',
      'transfers',
    ]);
  });

  test.each([
    [{ tab: 'withdrawals' }, 'tab-withdrawals'],
    [{ tab: 'deposits' }, 'tab-deposits'],
    [{ tab: 'strategies' }, 'tab-positions'],
    [{ tab: 42 }, 'tab-positions'],
    [undefined, 'tab-positions'],
  ])('navigation state %j opens on %s', (state, tab) => {
    mountPortfolio(state);
    expect(selected()).toBe(tab);
  });

  test('a later navigation with a tab switches to it, even to the tab it first opened on', async () => {
    const router = mountPortfolio({ tab: 'deposits' });
    fireEvent.click(screen.getByTestId('tab-trade_history'));
    expect(selected()).toBe('tab-trade_history');
    await act(() => router.navigate('/portfolio', { state: { tab: 'deposits' } }));
    expect(selected()).toBe('tab-deposits');
    // A navigation without a tab leaves the choice alone.
    fireEvent.click(screen.getByTestId('tab-assets'));
    await act(() => router.navigate('/portfolio'));
    expect(selected()).toBe('tab-assets');
  });

  test('a chosen tab is recorded with the portfolio as source; an arrival is not', () => {
    mountPortfolio({ tab: 'withdrawals' });
    expect(track).not.toHaveBeenCalled();
    fireEvent.click(screen.getByTestId('tab-order_history'));
    expect(track).toHaveBeenCalledWith('Tables Tab Changed', { tab: 'order_history', source: 'portfolio' });
  });

  test('tab totals follow the account', () => {
    useAppStore.setState({
      accounts: { 7: { positions: { 0: { market_id: 0, position: 1 } }, activeOrders: { 0: [{ type: 'limit' }, { type: 'twap' }] } } },
    } as never);
    mountPortfolio();
    expect(screen.getByTestId('tab-positions').textContent).toBe('Positions (1)');
    expect(screen.getByTestId('tab-open_orders').textContent).toBe('Open Orders (2)');
    expect(screen.getByTestId('tab-twap').textContent).toBe('TWAP (1)');
    expect(screen.getByTestId('tab-liquidations').textContent).toBe('Liquidations');
  });
});

describe('trade page tables panel', () => {
  test('offers positions, assets, the orders and the three histories; a choice is recorded with the trade page as source', () => {
    const router = createMemoryRouter([{ path: '/', element: <UserTablesPanel navigateToMarket={() => {}} /> }]);
    render(providers(<RouterProvider router={router} />));
    expect(tabKeys()).toEqual(['positions', 'assets', 'open_orders', 'twap', 'order_history', 'trade_history', 'funding_history']);
    expect(selected()).toBe('tab-positions');
    fireEvent.click(screen.getByTestId('tab-funding_history'));
    expect(selected()).toBe('tab-funding_history');
    expect(track).toHaveBeenCalledWith('Tables Tab Changed', { tab: 'funding_history', source: 'trade' });
  });
});

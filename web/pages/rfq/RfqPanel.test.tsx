// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { useAppStore, type AppState } from '../../core/store/appStore';
import { RfqPanel } from './RfqPanel';
import { RfqProvider } from './RfqProvider';

vi.mock('../wallet/gate/ActionButtonBlocker', () => ({ ActionButtonBlocker: ({ children }: { children: React.ReactNode }) => children }));

const initial = useAppStore.getState();
beforeEach(() => {
  queryClient.clear();
  const market0 = { ...initial.perpsOrderBookMetas['0'], size_decimals: 4, price_decimals: 2, supported_quote_decimals: 6, default_initial_margin_fraction: 1000 };
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: 5,
      accountExistence: 'Exists',
      sizeInputValue: '2.5',
      orderBook: { asks: [{ price: 101, size: 10 }], bids: [{ price: 100, size: 10 }] },
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, 0: market0 },
      perpsMarketsStats: { 0: { mark_price: 100.5 } },
      assetsStats: { 3: { index_price: 1 } },
      accounts: { 5: { positions: {}, activeOrders: {}, assetBalances: { 3: { asset_id: 3, balance: 0, margin_balance: 100000, available_balance: 0, available_margin_balance: 100000, locked_balance: 0, margin_mode: 'enabled' } } } },
      preferences: { ...initial.preferences, orderDirection: 0, isAmountInBase: true, pinnedInput: 'base' },
    } as unknown as AppState,
    true,
  );
  apiRegistry.accountApi = {
    rfqList: vi.fn(async () => ({ code: 0, rfqs: [] })),
    rfqCreate: vi.fn(async () => ({ id: 42, market_index: 0, direction: 0, base_amount: '25000', quote_amount: '0', status: 'opened', created_at: 5 })),
    rfqGet: vi.fn(async () => ({ id: 42, status: 'opened', responses: [{ status: 'liquidity_provided' }, { status: 'liquidity_provided' }] })),
    rfqUpdate: vi.fn(async () => ({ code: 0 })),
  };
});
afterEach(() => useAppStore.setState(initial, true));

describe('quote request panel', () => {
  it('requests, then offers the trade once two makers provide liquidity and the bids suffice', async () => {
    render(
      <QueryClientProvider client={queryClient}>
        <TooltipProvider>
          <RfqProvider>
            <RfqPanel />
          </RfqProvider>
        </TooltipProvider>
      </QueryClientProvider>,
    );
    const button = () => screen.getByTestId('rfq-request-button') as HTMLButtonElement;
    expect(button().textContent).toContain('rfq_cta_title');
    act(() => button().click());
    await waitFor(() => expect(screen.getByTestId('rfq-status').textContent).toContain('rfq_quotes_ready_description'));
    expect(button().textContent).toContain('rfq_execute_cta');
    expect(screen.getByTestId('rfq-cancel')).toBeTruthy();
  });
});

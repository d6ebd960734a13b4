// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { RfqPanel } from './RfqPanel';
import { RfqProvider } from './RfqProvider';

vi.mock('../../../app/session/gate/ActionButtonBlocker', () => ({
  ActionButtonBlocker: ({ children }: { children: React.ReactNode }) => children,
}));

const initial = useAppStore.getState();
beforeEach(() => {
  queryClient.clear();
  const market0 = {
    ...initial.perpsOrderBookMetas['0'],
    size_decimals: 4,
    price_decimals: 2,
    supported_quote_decimals: 6,
    default_initial_margin_fraction: 1000,
  };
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
      accounts: {
        5: {
          positions: {},
          activeOrders: {},
          assetBalances: {
            3: {
              asset_id: 3,
              balance: 0,
              margin_balance: 100000,
              available_balance: 0,
              available_margin_balance: 100000,
              locked_balance: 0,
              margin_mode: 'enabled',
            },
          },
        },
      },
      preferences: { ...initial.preferences, orderDirection: 0, isAmountInBase: true, pinnedInput: 'base' },
    } as unknown as AppState,
    true,
  );
  apiRegistry.accountApi = {
    rfqList: vi.fn(async () => ({ code: 0, rfqs: [] })),
    rfqCreate: vi.fn(async () => ({
      id: 42,
      market_index: 0,
      direction: 0,
      base_amount: '25000',
      quote_amount: '0',
      status: 'opened',
      created_at: 5,
    })),
    rfqGet: vi.fn(async () => ({
      id: 42,
      status: 'opened',
      responses: [{ status: 'liquidity_provided' }, { status: 'liquidity_provided' }],
    })),
    rfqUpdate: vi.fn(async () => ({ code: 0 })),
  } as never;
});
afterEach(() => useAppStore.setState(initial, true));

const renderPanel = () =>
  render(
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <RfqProvider>
          <RfqPanel />
        </RfqProvider>
      </TooltipProvider>
    </QueryClientProvider>,
  );

const withPosition = (position: { position: number; margin_mode?: number; allocated_margin?: number } | null) =>
  useAppStore.setState((s): Partial<AppState> => ({
    accounts: {
      5: {
        ...s.accounts[5],
        positions: position
          ? {
              0: {
                market_id: 0,
                avg_entry_price: 100,
                initial_margin_fraction: 1000,
                allocated_margin: 0,
                margin_mode: 0,
                sign: 1,
                ...position,
              },
            }
          : {},
      },
    },
  }));

const marginRow = () => screen.getByTestId('rfq-impact-position_margin').textContent;

describe('quote request panel', () => {
  it('requests, then offers the trade once two makers provide liquidity and the bids suffice', async () => {
    renderPanel();
    const button = () => screen.getByTestId<HTMLButtonElement>('rfq-request-button');
    expect(button().textContent).toContain('rfq_cta_title');
    act(() => button().click());
    await waitFor(() => expect(screen.getByTestId('rfq-status').textContent).toContain('rfq_quotes_ready_description'));
    expect(button().textContent).toContain('rfq_execute_cta');
    expect(screen.getByTestId('rfq-cancel')).toBeTruthy();
  });
});

// Selling 2.5 at mark 100.5 with a 10% initial margin fraction.
describe('position margin, now and after the quoted order', () => {
  it.each([
    { what: 'no position', position: null, shown: '- → $25.12' },
    { what: 'cross long 1 flips to short 1.5', position: { position: 1 }, shown: '$10.05 → $15.07' },
    {
      what: 'isolated long 4 keeps its allocation pro rata',
      position: { position: 4, margin_mode: 1, allocated_margin: 40 },
      shown: '$40.00 → $15.00',
    },
  ])('$what', ({ position, shown }) => {
    withPosition(position);
    renderPanel();
    expect(marginRow()).toBe(`position_margin${shown}`);
  });

  it('follows the size the exchange granted the request, not the form text', async () => {
    // The request comes back for 1 base unit while the form still says 2.5.
    vi.mocked(apiRegistry.accountApi.rfqCreate).mockResolvedValueOnce({
      id: 42,
      market_index: 0,
      direction: 0,
      base_amount: 10000,
      quote_amount: 0,
      status: 'opened',
      created_at: 5,
    } as never);
    withPosition({ position: 1 });
    renderPanel();
    act(() => screen.getByTestId<HTMLButtonElement>('rfq-request-button').click());
    await waitFor(() => expect(marginRow()).toBe('position_margin$10.05 → $0.00'));
  });
});

// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { RfqProvider, useRfqContext } from './RfqProvider';
import { useRfqActions } from './useRfqActions';

const toastApiError = vi.hoisted(() => vi.fn());
vi.mock('../../../app/ui/toastApiError', () => ({ toastApiError }));
const placeOrder = vi.hoisted(() => vi.fn());
vi.mock('../placement/usePlacement', async () => {
  const { useMutation } = await import('@tanstack/react-query');
  const { queryClient: client } = await import('../../../core/queryClient');
  return { usePlaceOrder: () => useMutation({ mutationFn: (req: unknown) => placeOrder(req) }, client) };
});

const initial = useAppStore.getState();
const market = { market_id: 0, size_decimals: 4, price_decimals: 2, supported_quote_decimals: 6 };
const preview = { baseAmount: '2.5', quoteAmount: '250', estPrice: 100, marketOrderPrice: 99, slippage: 0.1 };
let api: Record<string, ReturnType<typeof vi.fn>>;

function Probe() {
  const ctx = useRfqContext();
  const actions = useRfqActions(market, preview);
  return (
    <div>
      <span data-testid="intent">
        {ctx.activeIntent ? `${ctx.activeIntent.rfqId ?? 'pending'}:${ctx.activeIntent.baseAmount}` : 'none'}
      </span>
      <span data-testid="approved">{ctx.rfqResponseData?.approved ?? '-'}</span>
      <button data-testid="request" onClick={() => actions.request()} />
      <button data-testid="cancel" onClick={() => actions.cancel('loading', {})} />
      <button data-testid="execute" onClick={() => actions.execute({ ...ctx.rfqResponseData })} />
      <span data-testid="status">{ctx.rfqResponseData?.status ?? '-'}</span>
    </div>
  );
}

beforeEach(() => {
  queryClient.clear();
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: 5,
      accountExistence: 'Exists',
      sizeInputValue: '2.5',
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, 0: { ...initial.perpsOrderBookMetas['0'], ...market } },
      perpsMarketsStats: { 0: { mark_price: 100 } },
      orderBook: { asks: [{ price: 101, size: 10 }], bids: [{ price: 100, size: 10 }] },
      preferences: { ...initial.preferences, orderDirection: 0, isAmountInBase: true },
    } as unknown as AppState,
    true,
  );
  api = {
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
  };
  apiRegistry.accountApi = api as never;
});
afterEach(() => {
  useAppStore.setState(initial, true);
  toastApiError.mockClear();
  placeOrder.mockReset();
});

const renderProbe = () =>
  render(
    <RfqProvider>
      <Probe />
    </RfqProvider>,
  );
const text = (id: string) => screen.getByTestId(id).textContent;

describe('quote request flow', () => {
  it('a sell of 2.5 creates with direction 0 and base 25000, then polls the responses', async () => {
    renderProbe();
    act(() => screen.getByTestId('request').click());
    expect(text('intent')).toBe('pending:2.5');
    await waitFor(() => expect(text('intent')).toBe('42:2.5'));
    expect(api.rfqCreate.mock.calls[0][0]).toMatchObject({ market_index: 0, direction: 0, base_amount: '25000' });
    await waitFor(() => expect(text('approved')).toBe('2'));
    expect(api.rfqGet).toHaveBeenCalledWith({ rfq_id: '42' });
  });

  it('cancelling while the create request runs aborts it without an error toast', async () => {
    api.rfqCreate.mockImplementation(
      (_body: unknown, init: { signal: AbortSignal }) =>
        new Promise((_, reject) => init.signal.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')))),
    );
    renderProbe();
    act(() => screen.getByTestId('request').click());
    act(() => screen.getByTestId('cancel').click());
    await waitFor(() => expect(text('intent')).toBe('none'));
    expect(toastApiError).not.toHaveBeenCalled();
  });

  it('a failed cancel restores the intent; switching the account clears it', async () => {
    api.rfqUpdate.mockRejectedValue(new Error('nope'));
    renderProbe();
    act(() => screen.getByTestId('request').click());
    await waitFor(() => expect(text('intent')).toBe('42:2.5'));
    act(() => screen.getByTestId('cancel').click());
    await waitFor(() => expect(api.rfqUpdate).toHaveBeenCalledWith({ rfq_id: '42', status: 'closed' }));
    await waitFor(() => expect(text('intent')).toBe('42:2.5'));
    expect(toastApiError).toHaveBeenCalled();
    act(() => useAppStore.setState({ accountIndex: 6 }));
    await waitFor(() => expect(text('intent')).toBe('none'));
  });

  it('a cancel answered after its panel unmounted still refreshes the open list, so the next panel shows no request', async () => {
    let answer: (v: unknown) => void = () => {};
    api.rfqUpdate.mockImplementation(() => new Promise((ok) => (answer = ok)));
    const first = renderProbe();
    act(() => screen.getByTestId('request').click());
    await waitFor(() => expect(text('intent')).toBe('42:2.5'));
    act(() => screen.getByTestId('cancel').click());
    await waitFor(() => expect(api.rfqUpdate).toHaveBeenCalledWith({ rfq_id: '42', status: 'closed' }));
    first.unmount();
    await act(async () => answer({ code: 0 }));

    renderProbe();
    await waitFor(() => expect(api.rfqList).toHaveBeenCalledTimes(2));
    await waitFor(() => expect(text('intent')).toBe('none'));
  });
});

describe('executing a quote', () => {
  const closedWithLiquidity = { id: 42, status: 'closed', responses: [{ status: 'liquidity_provided' }] };

  it('an intent the exchange already closed is gone once traded, and is not offered again', async () => {
    api.rfqGet.mockResolvedValue(closedWithLiquidity);
    placeOrder.mockResolvedValue({ orderId: '1' });
    renderProbe();
    act(() => screen.getByTestId('request').click());
    await waitFor(() => expect(text('status')).toBe('closed'));
    act(() => screen.getByTestId('execute').click());
    await waitFor(() => expect(placeOrder).toHaveBeenCalledTimes(1));
    expect(placeOrder.mock.calls[0][0]).toMatchObject({ isShort: true, baseAmount: '2.5000', orderType: 'limit', timeInForce: 'ioc' });
    await waitFor(() => expect(text('intent')).toBe('none'));
    await act(async () => new Promise((r) => setTimeout(r, 20)));
    expect(text('intent')).toBe('none');
    // Closed on the exchange already: nothing to update.
    expect(api.rfqUpdate).not.toHaveBeenCalled();
  });

  it('a burst of clicks places one order; the next click after a failure places again', async () => {
    api.rfqGet.mockResolvedValue(closedWithLiquidity);
    placeOrder.mockRejectedValueOnce(new Error('refused')).mockResolvedValue({ orderId: '1' });
    renderProbe();
    act(() => screen.getByTestId('request').click());
    await waitFor(() => expect(text('status')).toBe('closed'));
    act(() => {
      screen.getByTestId('execute').click();
      screen.getByTestId('execute').click();
    });
    await waitFor(() => expect(placeOrder).toHaveBeenCalledTimes(1));
    await act(async () => new Promise((r) => setTimeout(r, 20)));
    expect(placeOrder).toHaveBeenCalledTimes(1);
    act(() => screen.getByTestId('execute').click());
    await waitFor(() => expect(placeOrder).toHaveBeenCalledTimes(2));
  });
});

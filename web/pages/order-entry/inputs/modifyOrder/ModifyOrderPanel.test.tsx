// @vitest-environment jsdom
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useAppStore } from '../../../../core/store/appStore';
import { resetStore, setPositionState } from '../../position/testing/positionFixture';
import { ModifyOrderPanel } from './ModifyOrderPanel';

const sent = vi.hoisted(() => [] as unknown[]);
vi.mock('../../../../tx/builders/sendOrders', () => ({
  sendModifyOrder: vi.fn(async (p: unknown) => {
    sent.push(p);
    return { hash: 'h', status: 3 };
  }),
}));
// Keys with their figures, so a message can be checked for the value it carries.
vi.mock('react-i18next', () => ({
  useTranslation: () => ({
    t: (key: string, values?: { amount?: string }) => (values?.amount === undefined ? key : `${key} ${values.amount}`),
  }),
}));
afterEach(() => {
  resetStore();
  sent.length = 0;
});

const tiedSL = {
  order_id: '55',
  market_index: 0,
  type: 'stop-loss',
  trigger_status: 'mark-price',
  initial_base_amount: 0,
  price: 94.05,
  trigger_price: 95,
  is_ask: true,
  reduce_only: true,
};
const limit = {
  order_id: '56',
  market_index: 0,
  type: 'limit',
  trigger_status: 'na',
  initial_base_amount: 1,
  price: 99,
  trigger_price: 0,
  is_ask: false,
  reduce_only: false,
};

function open(order: Record<string, unknown>) {
  setPositionState({ activeOrders: { 0: [order] } });
  useAppStore.setState({ displayedForm: { type: 'modifyOrder', orderId: String(order.order_id) } });
  render(<ModifyOrderPanel />);
}

describe('modify order panel', () => {
  it('a position-tied stop-loss shows the position, no size, and sends size 0 with the new trigger', async () => {
    open(tiedSL);
    expect(screen.getByTestId('position-block')).toBeTruthy();
    expect(screen.queryByTestId('modify-size')).toBeNull();
    fireEvent.change(screen.getByTestId('modify-trigger-price'), { target: { value: '94' } });
    act(() => screen.getByTestId<HTMLButtonElement>('modify-order-button').click());
    await waitFor(() => expect(sent).toHaveLength(1));
    expect(sent[0]).toEqual({ accountIndex: 5, marketId: 0, orderId: '55', baseAmount: 0, price: 9306, triggerPrice: 9400 });
    await waitFor(() => expect(useAppStore.getState().displayedForm.type).toBe('placeOrder'));
  });

  it('quote mode keeps the quote when the price changes', () => {
    open(limit);
    act(() => screen.getByTestId<HTMLButtonElement>('modify-unit').click());
    expect(screen.getByTestId<HTMLInputElement>('modify-size').value).toBe('99.00');
    fireEvent.change(screen.getByTestId('modify-limit-price'), { target: { value: '90' } });
    expect(screen.getByTestId<HTMLInputElement>('modify-size').value).toBe('99.00');
    act(() => screen.getByTestId<HTMLButtonElement>('modify-unit').click());
    expect(screen.getByTestId<HTMLInputElement>('modify-size').value).toBe('1.1000');
  });

  // The limit itself is in the message: a size or value the user can aim for.
  it.each([
    ['0.0010', 'minimum_order_size_warning 0.0050 ETH'],
    ['0.0600', 'minimum_order_size_warning $10.00'],
  ])('size %s is refused with the limit it breaks', (size, text) => {
    open(limit);
    fireEvent.change(screen.getByTestId('modify-size'), { target: { value: size } });
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByTestId<HTMLButtonElement>('modify-order-button').disabled).toBe(true);
  });

  it('closes itself when the order leaves the active orders', async () => {
    open(limit);
    act(() => useAppStore.setState((s) => ({ accounts: { ...s.accounts, 5: { ...s.accounts[5], activeOrders: { 0: [] } } } })));
    await waitFor(() => expect(useAppStore.getState().displayedForm.type).toBe('placeOrder'));
  });
});

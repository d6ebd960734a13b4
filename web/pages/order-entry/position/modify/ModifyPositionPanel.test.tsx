// @vitest-environment jsdom
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useAppStore } from '../../../../core/store/appStore';
import { OrderType } from '../../../../trading/orderModel/enums';
import { ACCOUNT, resetStore, setPositionState } from '../testing/positionFixture';
import { useModifyPositionModalStore } from './modifyPositionStore';
import { ModifyPositionPanel } from './ModifyPositionPanel';

const sent = vi.hoisted(() => ({ batch: [] as unknown[][], grouped: [] as unknown[] }));
vi.mock('../../../../tx/send/orderBatch', () => ({
  sendOrderBatch: vi.fn(async (_a: number, ops: unknown[]) => {
    sent.batch.push(ops);
    return ops.map((_, i) => ({ hash: `h${i}`, status: 3, event_info: `{"i":${70 + i}}` }));
  }),
}));
vi.mock('../../../../tx/builders/sendOrders', () => ({
  sendGroupedOrders: vi.fn(async (p: unknown) => {
    sent.grouped.push(p);
    return { hash: 'g', status: 3, event_info: '{"to":{"i":"80,81"}}' };
  }),
}));

afterEach(() => {
  resetStore();
  sent.batch.length = 0;
  sent.grouped.length = 0;
  useModifyPositionModalStore.setState({ type: 'entire_position' });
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
};
const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });
const submit = () => screen.getByTestId<HTMLButtonElement>('modify-position-submit');

describe('modify position: entire position', () => {
  it('a tied stop-loss loads, and moving it 95 -> 94 sends one modify with base 0', async () => {
    setPositionState({ activeOrders: { 0: [tiedSL] } });
    render(<ModifyPositionPanel />);
    expect(screen.getByTestId<HTMLInputElement>('stop_loss-trigger').value).toBe('95.00');
    expect(submit().disabled).toBe(true);
    type('stop_loss-trigger', '94');
    expect(submit().disabled).toBe(false);
    act(() => submit().click());
    await waitFor(() => expect(sent.batch).toHaveLength(1));
    expect(sent.batch[0]).toEqual([
      { type: 'modify', params: { marketId: 0, orderId: '55', baseAmount: 0, price: 9306, triggerPrice: 9400 } },
    ]);
  });

  it('take-profit and stop-loss on a bare position go as one OCO group', async () => {
    setPositionState();
    render(<ModifyPositionPanel />);
    type('take_profit-trigger', '110');
    type('stop_loss-trigger', '95');
    act(() => submit().click());
    await waitFor(() => expect(sent.grouped).toHaveLength(1));
    const group = sent.grouped[0] as { accountIndex: number; groupingType: number; orders: { orderType: number; orderExpiry: number }[] };
    expect(group.accountIndex).toBe(ACCOUNT);
    expect(group.groupingType).toBe(2);
    expect(group.orders.map((o) => o.orderType)).toEqual([OrderType.OrderTypeStopLossLimit, OrderType.OrderTypeTakeProfitLimit]);
    expect(group.orders[0].orderExpiry).toBe(group.orders[1].orderExpiry);
  });

  it('a burst of clicks on submit sends the changes once', async () => {
    setPositionState();
    render(<ModifyPositionPanel />);
    type('take_profit-trigger', '110');
    act(() => {
      submit().click();
      submit().click();
    });
    await waitFor(() => expect(sent.batch).toHaveLength(1));
    await act(async () => new Promise((r) => setTimeout(r, 20)));
    expect(sent.batch).toHaveLength(1);
  });

  it('a stop-loss at the mark blocks submission', () => {
    setPositionState();
    render(<ModifyPositionPanel />);
    type('stop_loss-trigger', '100');
    expect(submit().disabled).toBe(true);
    expect(screen.getByTestId('sltp-warning').textContent).toContain('sl_trigger_price_below_mark_price');
  });
});

describe('modify position: partial', () => {
  it('an amount above the position warns and blocks; within it creates sized orders', async () => {
    setPositionState({
      positions: {
        0: {
          market_id: 0,
          sign: 1,
          position: 0.3,
          avg_entry_price: 100,
          initial_margin_fraction: 1000,
          margin_mode: 0,
          allocated_margin: 0,
        },
      },
    });
    useModifyPositionModalStore.setState({ type: 'partial_position' });
    render(<ModifyPositionPanel />);
    type('take_profit-trigger', '110');
    type('partial-amount', '0.5');
    expect(screen.getByTestId('max-qty')).toBeTruthy();
    expect(submit().disabled).toBe(true);
    type('partial-amount', '0.15');
    act(() => submit().click());
    await waitFor(() => expect(sent.batch).toHaveLength(1));
    expect(sent.batch[0]).toMatchObject([
      { type: 'create', params: { baseAmount: 1500, orderType: OrderType.OrderTypeTakeProfitLimit, reduceOnly: 1 } },
    ]);
  });

  it('a loss typed in dollars proposes the limit price from the trigger of the entered amount, not the whole position', async () => {
    setPositionState();
    useAppStore.setState((s) => ({ preferences: { ...s.preferences, lossOption: '$', maxSLTPSlippage: 1, sltpIsLimitByDefault: true } }));
    useModifyPositionModalStore.setState({ type: 'partial_position' });
    render(<ModifyPositionPanel />);
    type('partial-amount', '0.5');
    // $10 on 0.5 of a long at 100: trigger 80, limit 1 % below it.
    type('stop_loss-gain-loss', '10');
    expect(screen.getByTestId<HTMLInputElement>('stop_loss-trigger').value).toBe('80.00');
    expect(screen.getByTestId<HTMLInputElement>('stop_loss-limit-price').value).toBe('79.20');
    act(() => submit().click());
    await waitFor(() => expect(sent.batch).toHaveLength(1));
    expect(sent.batch[0]).toMatchObject([
      { type: 'create', params: { baseAmount: 5000, triggerPrice: 8000, price: 7920, orderType: OrderType.OrderTypeStopLossLimit } },
    ]);
  });
});

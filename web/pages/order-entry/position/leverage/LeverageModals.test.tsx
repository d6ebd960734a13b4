// @vitest-environment jsdom
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useAppStore } from '../../../../core/store/appStore';
import { resetStore, setPositionState } from '../testing/positionFixture';
import { AdjustLeverageModal, MarginModeModal } from './LeverageModals';

const sent = vi.hoisted(() => [] as unknown[]);
vi.mock('../../../../tx/builders/sendAccountTxs', () => ({
  sendUpdateLeverage: vi.fn(async (p: unknown) => {
    sent.push(p);
    return { hash: 'h', status: 3 };
  }),
}));

afterEach(() => {
  resetStore();
  sent.length = 0;
});

describe('leverage dialog', () => {
  it('caps typing at the largest leverage and sends the truncated fraction with the current mode', async () => {
    setPositionState({ positions: {} });
    useAppStore.setState({ showLeverageModal: true });
    render(<AdjustLeverageModal />);
    const input = screen.getByTestId<HTMLInputElement>('leverage-input');
    expect(input.value).toBe('10.0');
    fireEvent.change(input, { target: { value: '25' } });
    expect(input.value).toBe('20');
    fireEvent.change(input, { target: { value: '3' } });
    act(() => screen.getByTestId<HTMLButtonElement>('leverage-confirm').click());
    await waitFor(() => expect(sent).toHaveLength(1));
    expect(sent[0]).toEqual({ accountIndex: 5, marketId: 0, initialMarginFraction: 3333, marginMode: 0 });
    await waitFor(() => expect(useAppStore.getState().showLeverageModal).toBe(false));
  });
});

describe('margin-mode dialog', () => {
  it('with an open order the cards and confirm are inert', () => {
    setPositionState({ positions: {}, activeOrders: { 0: [{ order_id: '1', type: 'limit' }] } });
    useAppStore.setState({ showMarginModeModal: true });
    render(<MarginModeModal />);
    expect(screen.getByTestId('margin-mode-error')).toBeTruthy();
    expect(screen.getByTestId<HTMLButtonElement>('margin-mode-confirm').disabled).toBe(true);
    expect(screen.getByTestId<HTMLButtonElement>('margin-mode-isolated').disabled).toBe(true);
  });

  it('without position or orders, choosing isolated sends mode 1 with the fraction unchanged', async () => {
    setPositionState({ positions: {} });
    useAppStore.setState({ showMarginModeModal: true });
    render(<MarginModeModal />);
    act(() => screen.getByTestId<HTMLButtonElement>('margin-mode-isolated').click());
    act(() => screen.getByTestId<HTMLButtonElement>('margin-mode-confirm').click());
    await waitFor(() => expect(sent).toHaveLength(1));
    expect(sent[0]).toEqual({ accountIndex: 5, marketId: 0, initialMarginFraction: 1000, marginMode: 1 });
  });
});

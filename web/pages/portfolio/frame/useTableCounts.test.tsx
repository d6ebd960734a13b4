// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { useTableCounts } from './useTableCounts';

const initial = useAppStore.getState();
const order = (type: string) => ({ type, status: 'open' });
const setAccount = (orders: Record<string, unknown[]>, positions: Record<string, unknown> = {}) =>
  useAppStore.setState({
    accounts: {
      3: {
        activeOrders: orders,
        positions,
        shares: [
          { public_pool_index: 9, shares_amount: 5, principal_amount: 10 },
          { public_pool_index: 8, shares_amount: 5, principal_amount: 0 },
        ],
      },
    },
  } as unknown as Partial<AppState>);

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  useAppStore.setState(initial, true);
});

test('counts every kind of live order, the time-weighted ones apart, open positions and funded pool shares', () => {
  setAccount({ 0: [order('limit'), order('twap'), order('take-profit')], 1: [order('twap')] }, { 0: { position: 1 }, 1: { position: 0 } });
  const { result } = renderHook(() => useTableCounts(3));
  expect(result.current).toMatchObject({ positions: 1, open_orders: 4, twap: 2, public_pools: 1, strategies: 0 });
});

test('changes show at most twice a second and always end on the latest figures', () => {
  setAccount({});
  const { result } = renderHook(() => useTableCounts(3));
  act(() => setAccount({ 0: [order('limit')] }));
  expect(result.current.open_orders).toBe(1); // the first change shows at once
  act(() => setAccount({ 0: [order('limit'), order('limit')] }));
  act(() => setAccount({ 0: [order('limit'), order('limit'), order('limit')] }));
  expect(result.current.open_orders).toBe(1);
  act(() => void vi.advanceTimersByTime(499));
  expect(result.current.open_orders).toBe(1);
  act(() => void vi.advanceTimersByTime(1));
  expect(result.current.open_orders).toBe(3);
});

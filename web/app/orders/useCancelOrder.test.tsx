// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { useAppStore } from '../../core/store/appStore';
import { useCancelOrder } from './useCancelOrder';

const sent = vi.hoisted(() => ({ fail: false, sounds: [] as string[], events: [] as [string, unknown][] }));
vi.mock('../../tx/builders/sendOrders', () => ({
  sendCancelOrder: async () => {
    if (sent.fail) throw new Error('refused');
  },
  sendCancelAllOrders: async () => {},
}));
vi.mock('../sounds/playSound', () => ({ playSound: (name: string) => void sent.sounds.push(name), playFillSound: () => {} }));
vi.mock('../analytics', async (real) => ({
  ...(await real<object>()),
  analytics: { track: (name: string, props: unknown) => void sent.events.push([name, props]) },
}));
vi.mock('../ui/toastApiError', () => ({ toastApiError: async () => {} }));

const initial = useAppStore.getState();
const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={new QueryClient()}>{children}</QueryClientProvider>;

describe('cancelling one order', () => {
  beforeEach(() => {
    sent.sounds = [];
    sent.events = [];
  });
  afterEach(() => useAppStore.setState(initial, true));

  test.each([
    // fun mode, exchange refuses, sounds played
    [true, false, ['cancelOrder']],
    [false, false, []],
    [true, true, []],
  ])('fun mode %s, refused %s: sounds %j', async (funMode, fail, sounds) => {
    sent.fail = fail;
    useAppStore.setState({ accountIndex: 7, preferences: { ...initial.preferences, funMode } } as never);
    const { result } = renderHook(() => useCancelOrder(), { wrapper });
    await act(() => result.current.mutateAsync({ market_index: 2, order_id: '99', is_ask: true, type: 'limit' }));
    expect(sent.sounds).toEqual(sounds);
    // Recorded before sending, whatever the outcome.
    expect(sent.events).toEqual([['Order Cancelled', { marketId: 2, side: 'short', type: 'limit' }]]);
  });
});

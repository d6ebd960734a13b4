// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAppStore } from '../core/store';
import { setStreamAuthTokenProvider } from './connection/authToken';
import { useStreamStore } from './connection/streamStore';
import { resetStreamBuffersForTest } from './merge/streamBuffers';
import { FakeSocket } from './testing/fakeSocket';
import { seedMarkets } from './testing/marketFixture';
import { useStreamBootstrap } from './useStreamBootstrap';

const appInitial = useAppStore.getState();
const PRIVATE = [
  'account_tx/5',
  'account_all_orders/5',
  'account_all_positions_fe/5',
  'account_all_trades/5',
  'notification/5',
  'account_all_assets/5',
  'account_spot_avg_entry_prices/5',
];

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('WebSocket', FakeSocket);
  vi.stubEnv('VITE_STREAM_URL', 'ws://x/stream');
  FakeSocket.reset();
  useAppStore.setState(appInitial, true);
  seedMarkets();
  useAppStore.setState({ accountIndex: 5, accountExistence: 'Exists' });
  setStreamAuthTokenProvider(async (a) => `tok-${a}`);
});
afterEach(() => {
  useStreamStore.getState().actions.forceClose();
  resetStreamBuffersForTest();
  setStreamAuthTokenProvider(null);
  vi.unstubAllEnvs();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('useStreamBootstrap', () => {
  it('reconnects after a drop and subscribes height and the account group again, with the token', async () => {
    const { unmount } = renderHook(() => useStreamBootstrap());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(FakeSocket.last.url).toContain('auth=tok-5');
    await act(async () => FakeSocket.last.open());
    await act(() => vi.advanceTimersByTimeAsync(0));
    const first = FakeSocket.last;
    expect(first.subscribedChannels()).toEqual(['market_stats/all', 'spot_market_stats/all', 'asset_stats/all', 'height', ...PRIVATE]);
    expect(first.sentOf('subscribe', 'account_tx/5')[0].auth).toBe('tok-5');

    await act(async () => first.drop());
    await act(() => vi.advanceTimersByTimeAsync(2_500));
    expect(FakeSocket.all).toHaveLength(2);
    await act(async () => FakeSocket.last.open());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(FakeSocket.last.subscribedChannels()).toEqual(first.subscribedChannels());

    await act(() => vi.advanceTimersByTimeAsync(2_500));
    expect(FakeSocket.last.sentOf('ping')).toHaveLength(1);
    unmount();
  });

  it('gives an account that does not exist yet no private channels', async () => {
    useAppStore.setState({ accountExistence: 'ShouldDeposit' });
    renderHook(() => useStreamBootstrap());
    await act(() => vi.advanceTimersByTimeAsync(0));
    await act(async () => FakeSocket.last.open());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(FakeSocket.last.subscribedChannels()).toEqual(['market_stats/all', 'spot_market_stats/all', 'asset_stats/all', 'height']);
  });
});

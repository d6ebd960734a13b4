// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';

const runtime = vi.hoisted(() => ({ startWalletLayer: vi.fn() }));
vi.mock('./walletLayerRuntime', () => runtime);

async function mountWithStored(stored: string | null) {
  vi.resetModules();
  localStorage.clear();
  if (stored) localStorage.setItem('wagmi.recentConnectorId', stored);
  runtime.startWalletLayer.mockReset().mockResolvedValue({ disconnect: async () => {} });
  const { WalletFallbackProvider } = await import('./WalletProvider');
  const { useWalletLayerStore } = await import('../../app/session/walletLayer');
  render(
    <WalletFallbackProvider>
      <p data-testid="child">{useWalletLayerStore.getState().account.status}</p>
    </WalletFallbackProvider>,
  );
  return useWalletLayerStore;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

test('a page with no stored connection draws at once, reads as signed out, and loads no wallet layer', async () => {
  const store = await mountWithStored(null);
  expect(screen.getByTestId('child').textContent).toBe('disconnected');
  await act(async () => vi.advanceTimersByTimeAsync(10_000));
  expect(runtime.startWalletLayer).not.toHaveBeenCalled();
  expect(store.getState().layer).toBeNull();
});

test('a stored connection reads as reconnecting, not signed out, and the layer starts just after the first screen', async () => {
  const store = await mountWithStored('"org.quorlin.devnet-wallet"');
  expect(screen.getByTestId('child').textContent).toBe('reconnecting');
  expect(runtime.startWalletLayer).not.toHaveBeenCalled();
  await act(async () => vi.advanceTimersByTimeAsync(1_000));
  expect(runtime.startWalletLayer).toHaveBeenCalledTimes(1);
  expect(store.getState().layer).not.toBeNull();
});

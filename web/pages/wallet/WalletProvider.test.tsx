// @vitest-environment jsdom
import { render, screen, waitFor } from '@testing-library/react';
import { useAccount } from 'wagmi';

const wallet = vi.hoisted(() => ({ announce: () => {} }));
vi.mock('./config/devnetWallet', () => ({
  installDevnetWalletIfEnabled: () => new Promise<void>((ok) => (wallet.announce = ok)),
}));

function Status() {
  return <p data-testid="status">{useAccount().status}</p>;
}

afterEach(() => vi.unstubAllEnvs());

test('a devnet build draws at once and reconnects once its test wallet is announced', async () => {
  vi.stubEnv('VITE_DEVNET', '1');
  const { WalletFallbackProvider } = await import('./WalletProvider');
  render(
    <WalletFallbackProvider>
      <Status />
    </WalletFallbackProvider>,
  );
  // Drawn on the first render; the session counts as reconnecting, not as signed out.
  expect(screen.getByTestId('status').textContent).toBe('reconnecting');
  wallet.announce();
  // No wallet here has authorised the page, so the reconnect ends signed out.
  await waitFor(() => expect(screen.getByTestId('status').textContent).toBe('disconnected'));
  // The wallet libraries take a while to load in a busy test process.
}, 30_000);

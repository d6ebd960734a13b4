// @vitest-environment jsdom
// What the connected-wallet form sends, and from which chain, for the token it shows.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useAppStore } from '../../../core/store';
import type { AssetDetail } from '../../../trading/referenceData/types';
import { useDepositFlowStore, type DepositToken } from './depositFlowStore';

let walletChain = 1;
const deposit = vi.fn(async () => {});
vi.mock('../../../app/session/walletHooks', () => ({
  useWalletNetwork: () => ({
    network: walletChain,
    switch: async () => {
      throw new Error('refused');
    },
    waitTx: vi.fn(),
  }),
  useL1Clients: () => ({}),
}));
vi.mock('../../../app/funds/contracts/hooks', () => ({
  useL1ContractAddresses: () => null, // layer-1 chain 1
  useErc20Token: () => ({ getBalance: async () => '100', getNativeBalance: async () => '1' }),
}));
vi.mock('./useClassicDeposit', () => ({ useClassicDeposit: () => ({ deposit, creatingIntent: false }) }));
vi.mock('../bridge/BridgeSpeedWarning', () => ({ BridgeSpeedWarning: () => null }));

const { FillView } = await import('./FillView');

const asset = {
  asset_id: 3,
  symbol: 'USDC',
  decimals: 6,
  l1_decimals: 6,
  l1_address: '0x5fbdb2315678afecb367f032d93f642f64180aa3',
} as AssetDetail;
const usdc = (route: number): DepositToken => ({
  name: 'USDC',
  icon: '',
  isSpot: route === 1,
  isNative: false,
  minDepositLimit: 1,
  asset,
  route,
});

function renderFill(token: DepositToken, chain: number) {
  walletChain = chain;
  deposit.mockClear();
  act(() => {
    useAppStore.setState({ accountIndex: 5, l1Address: '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf' });
    useDepositFlowStore.setState({ step: 'fill', token, depositMethod: 'connected' });
  });
  render(
    <QueryClientProvider client={new QueryClient()}>
      <FillView />
    </QueryClientProvider>,
  );
}

describe('deposit from the connected wallet', () => {
  test.each([
    ['USDC to spot from Ethereum goes through the contract', usdc(1), 1, true],
    ['USDC to perpetuals from Arbitrum goes through the bridge', usdc(0), 42161, true],
    // The bridge credits perpetuals: a spot deposit must wait for the switch to Ethereum.
    ['USDC to spot from Arbitrum is not sent', usdc(1), 42161, false],
  ])('%s', async (_name, token, chain, sent) => {
    renderFill(token, chain);
    // The balance is read on the chain the form deposits from, and only there.
    if (sent) await waitFor(() => expect(screen.getByTestId('deposit-balance')).toHaveTextContent('100 USDC'));
    fireEvent.change(screen.getByTestId('deposit-amount'), { target: { value: '10' } });
    fireEvent.click(screen.getByTestId('deposit-submit'));
    expect(deposit).toHaveBeenCalledTimes(sent ? 1 : 0);
    if (sent) expect(deposit).toHaveBeenCalledWith('10');
    else expect(screen.getByRole('alert')).toHaveTextContent('please_select_a_supported_network_to_deposit');
  });
});

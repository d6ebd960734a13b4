// @vitest-environment jsdom
// The transfer to another wallet: when the fee's balance is short, who is offered the fee-cover
// link, what it sends, and that the main transfer waits for it; and a dialog closed while the
// wallet is asked, which sends nothing.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { AccountTradingMode, RouteType } from '../../../trading/orderModel/accountEnums';

const ETH = 1;
const USDC = 3;
const FEE = 1_000_000;
let collateral: number | null = 50;
let chosen = { assetId: ETH, routeType: RouteType.Spot };
const sign = vi.fn(async () => '0xsig');
const success = vi.fn();
const failure = vi.fn();
let finishPrepare: (() => void) | undefined;
const prepareTransfer = vi.fn(
  (p: { signMessage?: () => Promise<string | null> }) =>
    new Promise((resolve, reject) => {
      finishPrepare = () =>
        void p.signMessage!().then((s) =>
          s ? resolve({ nonce: 1, apiKeyIndex: 4, accountIndex: 5 }) : reject(new Error('Failed to sign message')),
        );
    }),
);
const sendTransfer = vi.fn(async () => ({}));

vi.mock('../../../tx/builders/transfers', () => ({ prepareTransfer, sendTransfer, TransferNonceMovedError: class extends Error {} }));
vi.mock('../../../app/session/walletHooks', () => ({ useSignMessage: () => sign }));
vi.mock('../../../app/ui/toast', () => ({ toast: { success } }));
vi.mock('../../../app/ui/toastApiError', () => ({ toastApiError: failure }));
vi.mock('../../../stream/pools/equity', () => ({ useAvailableCollateral: () => collateral }));
vi.mock('../../../app/funds/contracts/hooks', () => ({
  useTransferFee: (to: number | undefined) => ({ data: to === undefined ? undefined : FEE }),
}));
vi.mock('./AssetChoice', () => ({ AssetChoice: () => null }));
vi.mock('../shared/useWithdrawAssetOptions', () => ({
  useWithdrawAssetOptions: () => ({
    options: [],
    routeType: chosen.routeType,
    selectedAssetId: chosen.assetId,
    selectedAssetOption: `${chosen.assetId}-${chosen.routeType}`,
    select: () => {},
    assetMeta: { symbol: chosen.assetId === ETH ? 'ETH' : 'USDC', decimals: chosen.assetId === ETH ? 4 : 6, min_transfer_amount: '0.0001' },
    assetSymbol: chosen.assetId === ETH ? 'ETH' : 'USDC',
    assetDecimals: chosen.assetId === ETH ? 4 : 2,
    availableBalance: 2,
  }),
}));

const { TransferModal, TransferModalContent } = await import('./TransferModal');

const setSpotUsdc = (available: number) =>
  act(() =>
    useAppStore.setState({ accounts: { 5: { assetBalances: { [USDC]: { asset_id: USDC, available_balance: available } } } } as never }),
  );

async function openDialog(spotUsdc: number, whole = false) {
  apiRegistry.accountApi = { account: async () => ({ accounts: [{ index: 9, account_type: 0 }] }) } as never;
  act(() =>
    useAppStore.setState({
      accountIndex: 5,
      accountTradingMode: AccountTradingMode.CLASSIC,
      showTransferModal: true,
      transferModalToAccountIndex: 0,
    }),
  );
  setSpotUsdc(spotUsdc);
  render(<QueryClientProvider client={new QueryClient()}>{whole ? <TransferModal /> : <TransferModalContent />}</QueryClientProvider>);
  fireEvent.change(screen.getByTestId('transfer-to'), { target: { value: '0x00000000000000000000000000000000000b0b0b' } });
  fireEvent.change(screen.getByTestId('transfer-amount'), { target: { value: '0.5' } });
  await waitFor(() => expect(screen.getByTestId('transfer-fee')).toBeInTheDocument());
}

const warning = () => screen.queryByText('not_enough_balance_for_transfer_fees');
const link = () => screen.queryByTestId('transfer-fee-cover');
const submit = () => screen.getByTestId('transfer-submit');

describe('a transfer whose fee balance is short', () => {
  beforeEach(() => {
    vi.clearAllMocks();
    collateral = 50;
    chosen = { assetId: ETH, routeType: RouteType.Spot };
  });

  test.each([
    ['a spot token, no spot USDC, perpetuals cover the fee: warns and offers the link', ETH, RouteType.Spot, 0, 50, true, true],
    ['a spot token, perpetuals exactly the fee: the link', ETH, RouteType.Spot, 0.5, 1, true, true],
    ['a spot token with no collateral either: only warns', ETH, RouteType.Spot, 0, 0.99, true, false],
    ['spot USDC pays its own fee: only warns', USDC, RouteType.Spot, 0.5, 50, true, false],
    ['from perpetuals the collateral is the fee balance: only warns', USDC, RouteType.Perps, 0, 0.5, true, false],
    ['enough spot USDC: neither', ETH, RouteType.Spot, 1, 50, false, false],
  ])('%s', async (_name, assetId, routeType, spotUsdc, perps, warned, offered) => {
    chosen = { assetId, routeType };
    collateral = perps;
    await openDialog(spotUsdc);
    expect(warning() !== null).toBe(warned);
    expect(link() !== null).toBe(offered);
    expect(submit()).toHaveProperty('disabled', warned);
  });

  test('the link moves exactly the fee from perpetuals to spot, wallet-signed; the transfer waits for it', async () => {
    await openDialog(0);
    fireEvent.click(link()!);
    // While the wallet is asked: the note instead of the warning, and no second send possible.
    expect(screen.getByTestId('transfer-fee-cover-signing')).toHaveTextContent('sign_for_transfer');
    expect(warning()).toBeNull();
    expect(link()).toBeNull();
    expect(submit()).toHaveProperty('disabled', true);
    expect(prepareTransfer).toHaveBeenCalledTimes(1);
    expect(prepareTransfer.mock.calls[0][0]).toMatchObject({
      accountIndex: 5,
      toAccountIndex: 5,
      assetId: USDC,
      fromRouteType: RouteType.Perps,
      toRouteType: RouteType.Spot,
      assetAmount: FEE,
      usdcFee: 0,
      signMessage: sign,
    });
    await act(async () => finishPrepare!());
    await waitFor(() => expect(success).toHaveBeenCalledWith('transfer_successful'));
    expect(sendTransfer).toHaveBeenCalledTimes(1);
    expect(submit()).toHaveProperty('disabled', true);
    // The stream brings the fee to spot: only now may the transfer itself go.
    setSpotUsdc(1);
    expect(warning()).toBeNull();
    expect(submit()).toHaveProperty('disabled', false);
    expect(sendTransfer).toHaveBeenCalledTimes(1);
  });

  test('a refused signature sends nothing and offers the link again', async () => {
    sign.mockResolvedValueOnce(null as never);
    await openDialog(0);
    fireEvent.click(link()!);
    await act(async () => finishPrepare!());
    await waitFor(() => expect(failure).toHaveBeenCalledTimes(1));
    expect(sendTransfer).not.toHaveBeenCalled();
    expect(success).not.toHaveBeenCalled();
    expect(link()).not.toBeNull();
    expect(warning()).not.toBeNull();
  });
});

test('closing the dialog while the wallet is asked drops the signed transfer: nothing is sent, no error shown', async () => {
  vi.clearAllMocks();
  collateral = 50;
  chosen = { assetId: USDC, routeType: RouteType.Perps };
  await openDialog(1, true);
  fireEvent.click(submit());
  fireEvent.click(screen.getByTestId('transfer-confirm-submit'));
  expect(prepareTransfer).toHaveBeenCalledTimes(1);
  act(() => useAppStore.setState({ showTransferModal: false }));
  expect(screen.queryByTestId('transfer-modal')).toBeNull();
  await act(async () => finishPrepare!()); // the wallet signs after all
  await act(() => new Promise((r) => setTimeout(r, 0)));
  expect(sign).toHaveBeenCalledTimes(1);
  expect(sendTransfer).not.toHaveBeenCalled();
  expect(success).not.toHaveBeenCalled();
  expect(failure).not.toHaveBeenCalled();
});

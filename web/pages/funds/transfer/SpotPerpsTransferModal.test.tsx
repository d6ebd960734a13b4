// @vitest-environment jsdom
// Each side of the spot/perpetuals dialog offers what may leave that side, whatever the mode: a
// unified account's USDC balance is not the perpetuals side's.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { useAppStore } from '../../../core/store';
import { AccountTradingMode, RouteType } from '../../../trading/orderModel/accountEnums';

vi.mock('../../../tx/builders/transfers', () => ({
  prepareTransfer: vi.fn(),
  sendTransfer: vi.fn(),
  TransferNonceMovedError: class extends Error {},
}));

const { SpotPerpsTransferModalContent } = await import('./SpotPerpsTransferModal');
const USDC = {
  asset_id: 3,
  balance: 100,
  margin_balance: 40,
  locked_balance: 0,
  available_balance: 100,
  available_margin_balance: 40,
  margin_mode: 'disabled',
};

test.each([
  ['classic', AccountTradingMode.CLASSIC],
  ['unified', AccountTradingMode.UNIFIED],
])('%s: spot offers its 100 USDC, perpetuals their own 40, and Max fills the source side', (_mode, mode) => {
  act(() =>
    useAppStore.setState({
      accountIndex: 7,
      accountTradingMode: mode,
      spotPerpsTransferModalFrom: RouteType.Perps,
      assetsStats: { 3: { index_price: 1 } },
      accounts: { 7: { positions: {}, activeOrders: {}, assetBalances: { 3: USDC } } },
    } as never),
  );
  render(<SpotPerpsTransferModalContent />);
  expect(screen.getByTestId('spot-perps-source')).toHaveTextContent('40.00 USDC');
  expect(screen.getByTestId('spot-perps-target')).toHaveTextContent('100.00 USDC');
  fireEvent.click(screen.getByRole('button', { name: 'max' }));
  expect(screen.getByTestId('spot-perps-amount')).toHaveValue('40.00');
});

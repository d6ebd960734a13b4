// @vitest-environment jsdom
// The button and the dialog wired to the placement, against the local stand-in.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { analytics } from '../../../app/analytics';
import { toast } from '../../../app/ui/toast';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { setPlacementUi } from '../placement/usePlacement';
import { installStandIn, recordingUi, resetStore, setForm } from '../placement/testFixture';
import { PlaceOrderWithConfirmationModal } from './PlaceOrderWithConfirmationModal';

vi.mock('../../../tx/signer/signerModule', () => ({
  loadSignerModule: async () => {},
  waitForSigner: async () => true,
  signerUsable: () => true,
}));
vi.mock('../../../stream/queries/accountQueries', () => ({
  useCurrentAccountRecord: () => ({ index: 5 }),
  useIsPublicPoolAccount: () => false,
}));
vi.mock('../../../stream/pools/equity', () => ({ useIsPoolFrozen: () => false }));
const leverageSent = vi.hoisted(() => [] as unknown[]);
vi.mock('../../../tx/builders/sendAccountTxs', () => ({
  sendUpdateLeverage: vi.fn(async (p: unknown) => (leverageSent.push(p), { hash: 'h', status: 3 })),
}));

let standIn: ReturnType<typeof installStandIn>;
let ui: ReturnType<typeof recordingUi>;
beforeEach(() => {
  standIn = installStandIn();
  ui = recordingUi();
  setPlacementUi(ui.ui);
});
afterEach(() => {
  cleanup();
  leverageSent.length = 0;
  vi.restoreAllMocks();
  standIn.signer.uninstall();
  resetStore();
});

it('with confirmation on, the click opens the dialog and its button places the order', async () => {
  setForm({ limitPrice: '1990' }, { orderType: 'limit', skipConfirmOrder: false });
  render(<PlaceOrderWithConfirmationModal />);
  const button = screen.getByTestId('place-order-button');
  expect(button.id).toBe('place-order-button');
  act(() => button.click());
  expect(useAppStore.getState().showConfirmOrder).toBe(true);
  expect(standIn.ex.transactionApi.sendTx).not.toHaveBeenCalled();
  act(() => screen.getByTestId('confirm-order-button').click());
  await waitFor(() => expect(ui.events.map((e) => e[0])).toEqual(['pending', 'placed']));
  expect(useAppStore.getState().showConfirmOrder).toBe(false);
  expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledTimes(1);
});

it('with confirmation off, a click places at once; a failed check shows its key instead', async () => {
  setForm({ limitPrice: '1990' }, { orderType: 'limit', skipConfirmOrder: true });
  render(<PlaceOrderWithConfirmationModal />);
  act(() => screen.getByTestId('place-order-button').click());
  await waitFor(() => expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledTimes(1));
  act(() => useAppStore.setState({ limitPrice: '' }));
  expect(screen.getByTestId('place-order-blocked').textContent).toContain('enter_limit_price');
});

it('a risky order asks even with confirmation off, and the dialog offers no "don\'t show again"', () => {
  setForm({ limitPrice: '2200' }, { orderType: 'limit', skipConfirmOrder: true });
  render(<PlaceOrderWithConfirmationModal />);
  act(() => screen.getByTestId('place-order-button').click());
  expect(useAppStore.getState().showConfirmOrder).toBe(true);
  expect(screen.queryByTestId('dont-show-again')).toBeNull();
  fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
});

// The button is disabled while a placement is pending; a second click in the same tick lands
// before that render and must not send a second order.
it('two clicks in the same tick place one order; the next click after it settles places again', async () => {
  setForm({ limitPrice: '1990' }, { orderType: 'limit', skipConfirmOrder: true });
  render(<PlaceOrderWithConfirmationModal />);
  const button = screen.getByTestId('place-order-button');
  act(() => {
    button.click();
    button.click();
  });
  await waitFor(() => expect(ui.events.filter((e) => e[0] === 'placed')).toHaveLength(1));
  expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledTimes(1);
  await waitFor(() => expect(screen.getByTestId<HTMLButtonElement>('place-order-button').disabled).toBe(false));
  act(() => screen.getByTestId('place-order-button').click());
  await waitFor(() => expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledTimes(2));
  const nonces = standIn.ex.transactionApi.sendTx.mock.calls.map(([p]) => JSON.parse(p.tx_info).Nonce);
  expect(nonces).toEqual([40, 41]);
});

it('a market order is refused with its reason while the side it takes has no levels', () => {
  setForm(
    { orderBook: { asks: [{ price: 2000, size: 1 }], bids: [] } },
    { orderType: 'market', orderDirection: OrderDirection.Short, skipConfirmOrder: true },
  );
  render(<PlaceOrderWithConfirmationModal />);
  const blocked = screen.getByTestId<HTMLButtonElement>('place-order-blocked');
  expect([blocked.disabled, blocked.textContent]).toEqual([true, 'no_book_prices']);
  act(() => blocked.click());
  expect(standIn.ex.transactionApi.sendTx).not.toHaveBeenCalled();
});

it('"Enable Trading" is the margin-mode change: isolated at the market\'s own fraction, tracked and toasted', async () => {
  const track = vi.spyOn(analytics, 'track');
  const success = vi.spyOn(toast, 'success');
  setForm({ sizeInputValue: '' }, { orderType: 'market' });
  const metas = useAppStore.getState().perpsOrderBookMetas as Record<string, Record<string, unknown>>;
  useAppStore.setState({
    perpsOrderBookMetas: {
      ...metas,
      0: { ...metas['0'], market_config: { ...(metas['0'].market_config as object), market_margin_mode: 1 } },
    },
  } as unknown as Partial<AppState>);
  render(<PlaceOrderWithConfirmationModal />);
  act(() => screen.getByText('enable_trading').click());
  await waitFor(() => expect(success).toHaveBeenCalledTimes(1));
  expect(leverageSent).toEqual([
    { accountIndex: 5, marketId: 0, initialMarginFraction: Number(metas['0'].default_initial_margin_fraction), marginMode: 1 },
  ]);
  expect(track).toHaveBeenCalledWith('Margin Mode Changed', { oldMarginMode: 'Cross', newMarginMode: 'Isolated' });
});

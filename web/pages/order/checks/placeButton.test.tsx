// @vitest-environment jsdom
// The button and the dialog wired to the placement, against the local stand-in.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { useAppStore } from '../../../core/store/appStore';
import { setPlacementUi } from '../placement/usePlacement';
import { installStandIn, recordingUi, resetStore, setForm } from '../placement/testFixture';
import { PlaceOrderWithConfirmationModal } from './PlaceOrderWithConfirmationModal';

vi.mock('../../../tx/signer/signerModule', () => ({ loadSignerModule: async () => {}, waitForSigner: async () => true, signerUsable: () => true }));
vi.mock('../../../stream/queries/accountQueries', () => ({ useCurrentAccountRecord: () => ({ index: 5 }), useIsPublicPoolAccount: () => false }));
vi.mock('../../../stream/pools/equity', () => ({ useIsPoolFrozen: () => false }));

let standIn: ReturnType<typeof installStandIn>;
let ui: ReturnType<typeof recordingUi>;
beforeEach(() => {
  standIn = installStandIn();
  ui = recordingUi();
  setPlacementUi(ui.ui);
});
afterEach(() => {
  cleanup();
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

it('two clicks in the same tick place two orders on different nonces', async () => {
  setForm({ limitPrice: '1990' }, { orderType: 'limit', skipConfirmOrder: true });
  render(<PlaceOrderWithConfirmationModal />);
  const button = screen.getByTestId('place-order-button');
  act(() => {
    button.click();
    button.click();
  });
  await waitFor(() => expect(ui.events.filter((e) => e[0] === 'placed')).toHaveLength(2));
  const nonces = standIn.ex.transactionApi.sendTx.mock.calls.map(([p]) => JSON.parse(p.tx_info).Nonce);
  expect(nonces.sort()).toEqual([40, 41]);
});

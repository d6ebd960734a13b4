// @vitest-environment jsdom
// The panel renders each kind's inputs from the store without looping, and switches forms.
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import type { ReactNode } from 'react';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { useAppStore } from '../../core/store/appStore';
import { ACCOUNT, resetStore, setForm } from './placement/formFixture';
import { chooseKind } from './form/formActions';
import { OrderPanel } from './OrderPanel';

vi.mock('../../stream/queries/accountQueries', () => ({
  useCurrentAccountRecord: () => ({ index: 5 }),
  useIsPublicPoolAccount: () => false,
}));
vi.mock('../../stream/pools/equity', () => ({
  useIsPoolFrozen: () => false,
  useAccountEquity: () => ({ perpsEquity: 100_000, spotEquity: 0 }),
}));
vi.mock('../../app/session/useAccountExistence', () => ({
  useCanTrade: () => true,
  useAccountExists: () => true,
  useIsGeoRestricted: () => false,
}));
vi.mock('./orderPanelHooks', () => ({ useOrderFormResets: () => {}, usePrefillRepeatOrder: () => {} }));
vi.mock('./rfq/rfqAvailability', () => ({
  useRfqTabGuard: () => {},
  useRfqAvailability: () => ({ canShowRFQTab: false, isRFQTabSelected: false, setIsRFQTabSelected: () => {}, shouldShowRFQ: false }),
}));
vi.mock('../../app/session/gate/ActionButtonBlocker', () => ({
  ActionButtonBlocker: ({ children }: { children: ReactNode }) => <>{children}</>,
}));

afterEach(() => {
  cleanup();
  resetStore();
});

const panel = () =>
  render(
    <TooltipProvider>
      <OrderPanel displayMode="side_panel" />
    </TooltipProvider>,
  );

it.each([
  ['market', [], ['limit-price-input', 'trigger-price']],
  ['limit', ['limit-price-input', 'advanced-limit-trigger'], ['trigger-price']],
  ['stop-loss-limit', ['limit-price-input', 'trigger-price'], []],
  ['take-profit', ['trigger-price'], ['limit-price-input', 'advanced-limit-trigger']],
  ['twap', ['runtime-hours', 'runtime-minutes'], ['limit-price-input']],
  ['scale', ['scale-start', 'scale-end', 'scale-count', 'advanced-limit-trigger'], ['limit-price-input']],
] as const)('%s shows its inputs', (kind, shown, hidden) => {
  setForm();
  panel();
  act(() => chooseKind(kind));
  for (const id of shown) expect(screen.queryByTestId(id), id).not.toBeNull();
  for (const id of hidden) expect(screen.queryByTestId(id), id).toBeNull();
  expect(screen.getByTestId('place-order-form')).toBeTruthy();
});

it('the close form replaces the place form in the side panel, and its close control brings it back', async () => {
  setForm();
  useAppStore.setState({
    accounts: {
      [ACCOUNT]: {
        ...useAppStore.getState().accounts[ACCOUNT],
        positions: { 0: { market_id: 0, position: '0.3', sign: -1, avg_entry_price: '2100', allocated_margin: '0', margin_mode: 0 } },
      },
    },
  } as never);
  panel();
  act(() => useAppStore.setState({ displayedForm: { type: 'closePosition' } }));
  expect(screen.queryByTestId('place-order-form')).toBeNull();
  expect(await screen.findByTestId('close-position-form')).toBeTruthy();
  act(() => screen.getByLabelText('Close').click());
  expect(screen.getByTestId('place-order-form')).toBeTruthy();
});

it('the modify-order form sits in the side panel under its own title, whose close control brings the place form back', async () => {
  setForm();
  const order = {
    order_id: '56',
    market_index: 0,
    type: 'limit',
    trigger_status: 'na',
    initial_base_amount: 1,
    price: 99,
    trigger_price: 0,
    is_ask: false,
    reduce_only: false,
  };
  useAppStore.setState({ accounts: { [ACCOUNT]: { ...useAppStore.getState().accounts[ACCOUNT], activeOrders: { 0: [order] } } } } as never);
  panel();
  act(() => useAppStore.setState({ displayedForm: { type: 'modifyOrder', orderId: '56' } }));
  // The form loads the first time it is shown.
  expect(await screen.findByTestId('modify-order-form')).toBeTruthy();
  expect(screen.getByText('modify_order', { selector: '.qo-close-header span' })).toBeTruthy();
  act(() => screen.getByLabelText('Close').click());
  expect(useAppStore.getState().displayedForm.type).toBe('placeOrder');
  expect(screen.getByTestId('place-order-form')).toBeTruthy();
});

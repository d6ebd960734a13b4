// @vitest-environment jsdom
// Two clicks in one tick on a send button send once: the button is disabled only once its send
// is pending, a render later, so every send button holds the one synchronous guard. One row per
// button, counted at the transaction builder it calls.
import { QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { AccountTradingMode } from '../trading/orderModel/accountEnums';
import { queryClient } from '../core/queryClient';
import { useAppStore } from '../core/store/appStore';
import { TooltipProvider } from '../app/ui/Tooltip';
import { resetStore, setPositionState } from './order-entry/position/testing/positionFixture';
import { AdjustLeverageModal, MarginModeModal } from './order-entry/position/leverage/LeverageModals';
import { ModifyOrderPanel } from './order-entry/inputs/modifyOrder/ModifyOrderPanel';
import { ModifyMarginModal } from './portfolio/margin/ModifyMarginModal';
import { CancelAllOrdersButton } from './portfolio/orders/CancelAllOrdersButton';
import { AccountTradingModeModal } from './account/tradingMode/AccountTradingModeModal';
import { RevokeApiKeyModal } from './account/apiKeys/RevokeApiKeyModal';
import { ReversePositionButton } from './order-entry/placement/ReversePositionButton';

const sent = vi.hoisted(() => [] as string[]);
// Each builder records its send and settles a moment later, as a confirmed send does.
const builder = vi.hoisted(() => (name: string) => async () => {
  sent.push(name);
  await new Promise((resolve) => setTimeout(resolve, 20));
  return { hash: 'h', status: 3, event_info: '{}' };
});
vi.mock('../tx/builders/sendOrders', async (original) => ({
  ...(await original<typeof import('../tx/builders/sendOrders')>()),
  sendModifyOrder: builder('modify order'),
  sendCreateOrder: builder('create order'),
  sendCancelAllOrders: builder('cancel all orders'),
}));
vi.mock('../tx/builders/sendAccountTxs', async (original) => ({
  ...(await original<typeof import('../tx/builders/sendAccountTxs')>()),
  sendUpdateLeverage: builder('update leverage'),
  sendUpdateMargin: builder('update margin'),
  sendUpdateAccountConfig: builder('update account configuration'),
}));
vi.mock('../tx/builders/pubKeyTxs', async (original) => ({
  ...(await original<typeof import('../tx/builders/pubKeyTxs')>()),
  getRevokePubKeyTransaction: async () => ({ body: 'revoke text' }),
  sendRevokePubKey: builder('revoke key'),
}));
vi.mock('../tx/nonce/fetchNextNonce', async (original) => ({
  ...(await original<typeof import('../tx/nonce/fetchNextNonce')>()),
  fetchNextNonce: async () => 3,
}));
vi.mock('../app/session/walletHooks', () => ({ useSignMessage: () => async () => '0xsig' }));
vi.mock('react-i18next', () => ({
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'en', exists: () => false } }),
  Trans: ({ i18nKey }: { i18nKey: string }) => i18nKey,
}));
vi.mock('react-router', async (original) => ({ ...(await original<typeof import('react-router')>()), useNavigate: () => () => {} }));

const limit = {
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
const click = (testId: string) => act(() => screen.getByTestId(testId).click());

interface Row {
  /** What the screen shows before the send button. */
  arrange(): ReactElement;
  /** The steps to the send button. */
  before?(): void;
  /** Its test id, or how to find it. */
  button: string | (() => HTMLElement);
  sends: string;
}

const ROWS: Record<string, Row> = {
  // One of the buttons that had the guard already, as a reference.
  'reverse position': {
    arrange: () => {
      setPositionState();
      return <ReversePositionButton position={{ sign: 1, market_id: 0 }} onClose={() => {}} slippage={0} estPrice={100} baseAmount="4" />;
    },
    button: () => screen.getByText('go_short').closest('button')!,
    sends: 'create order',
  },
  'modify order': {
    arrange: () => {
      setPositionState({ activeOrders: { 0: [limit] } });
      useAppStore.setState({ displayedForm: { type: 'modifyOrder', orderId: '56' } });
      return <ModifyOrderPanel />;
    },
    before: () => fireEvent.change(screen.getByTestId('modify-limit-price'), { target: { value: '98' } }),
    button: 'modify-order-button',
    sends: 'modify order',
  },
  'leverage confirm': {
    arrange: () => {
      setPositionState({ positions: {} });
      useAppStore.setState({ showLeverageModal: true });
      return <AdjustLeverageModal />;
    },
    before: () => fireEvent.change(screen.getByTestId('leverage-input'), { target: { value: '3' } }),
    button: 'leverage-confirm',
    sends: 'update leverage',
  },
  'margin-mode confirm': {
    arrange: () => {
      setPositionState({ positions: {} });
      useAppStore.setState({ showMarginModeModal: true });
      return <MarginModeModal />;
    },
    before: () => click('margin-mode-isolated'),
    button: 'margin-mode-confirm',
    sends: 'update leverage',
  },
  'modify margin confirm': {
    arrange: () => {
      setPositionState({
        positions: {
          0: {
            market_id: 0,
            sign: 1,
            position: 2,
            avg_entry_price: 100,
            initial_margin_fraction: 2000,
            margin_mode: 1,
            allocated_margin: 50,
          },
        },
      });
      return <ModifyMarginModal marketId={0} onClose={() => {}} />;
    },
    before: () => fireEvent.change(screen.getByTestId('margin-amount-input'), { target: { value: '5' } }),
    button: 'modify-margin-confirm',
    sends: 'update margin',
  },
  'cancel all orders confirm': {
    arrange: () => {
      setPositionState({ activeOrders: { 0: [limit] } });
      return <CancelAllOrdersButton activeOrderCount={1} />;
    },
    before: () => click('cancel-all-orders-button'),
    button: 'confirm-cancel-all-orders-button',
    sends: 'cancel all orders',
  },
  'trading mode switch': {
    arrange: () => {
      setPositionState({ positions: {} });
      useAppStore.setState({ showAccountTradingModeModal: true, accountTradingMode: AccountTradingMode.UNIFIED });
      return <AccountTradingModeModal />;
    },
    button: 'use-classic-trading-account',
    sends: 'update account configuration',
  },
  'revoke API key': {
    arrange: () => {
      setPositionState();
      return <RevokeApiKeyModal slot={4} onClose={() => {}} />;
    },
    button: 'revoke-api-key-confirm',
    sends: 'revoke key',
  },
};

beforeEach(() => {
  sent.length = 0;
});
afterEach(() => resetStore());

test.each(Object.keys(ROWS))('%s: two clicks in one tick send once', async (name) => {
  const row = ROWS[name];
  render(
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>{row.arrange()}</TooltipProvider>
    </QueryClientProvider>,
  );
  row.before?.();
  const button = (typeof row.button === 'string' ? screen.getByTestId(row.button) : row.button()) as HTMLButtonElement;
  expect(button.disabled).toBe(false);
  act(() => {
    button.click();
    button.click();
  });
  await waitFor(() => expect(sent).toEqual([row.sends]));
  // Any second send would have left at the click; let the first settle and look again.
  await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
  expect(sent).toEqual([row.sends]);
});

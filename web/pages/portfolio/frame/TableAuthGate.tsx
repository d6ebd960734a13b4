// The tables show only for a usable account; otherwise the message says what the user must do first.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store/appStore';
import { AccessRequirementMessage } from '../../../app/session/gate/AccessRequirementMessage';

/** Each tab's sign-in text, with its English default. */
const AUTHENTICATE_TEXTS: Readonly<Record<string, readonly [key: string, english: string]>> = {
  assets: ['authenticate_to_see_assets', 'You need to <Authenticate>authenticate</Authenticate> to see your assets'],
  positions: ['authenticate_to_see_positions', 'You need to <Authenticate>authenticate</Authenticate> to see your positions.'],
  open_orders: ['authenticate_to_see_open_orders', 'You need to <Authenticate>authenticate</Authenticate> to see your open orders'],
  twap: ['authenticate_to_see_twap_orders', 'You need to <Authenticate>authenticate</Authenticate> to see your TWAP orders'],
  order_history: ['authenticate_to_see_order_history', 'You need to <Authenticate>authenticate</Authenticate> to see your order history'],
  trade_history: ['authenticate_to_see_trade_history', 'You need to <Authenticate>authenticate</Authenticate> to see your trade history'],
  funding_history: [
    'authenticate_to_see_funding_history',
    'You need to <Authenticate>authenticate</Authenticate> to see your funding history',
  ],
  liquidations: ['authenticate_to_see_liquidations', 'You need to <Authenticate>authenticate</Authenticate> to see your liquidations'],
  public_pools: ['authenticate_to_see_public_pools', 'You need to <Authenticate>authenticate</Authenticate> to see your public pools'],
  deposits: ['authenticate_to_see_deposit_history', 'You need to <Authenticate>authenticate</Authenticate> to see your deposit history'],
  withdrawals: [
    'authenticate_to_see_withdrawal_history',
    'You need to <Authenticate>authenticate</Authenticate> to see your withdrawal history',
  ],
  transfers: ['authenticate_to_see_transfer_history', 'You need to <Authenticate>authenticate</Authenticate> to see your transfer history'],
  pending_unstakes: [
    'authenticate_to_see_pending_unstakes',
    'You need to <Authenticate>authenticate</Authenticate> to see your pending unstakes',
  ],
  my_activity: ['authenticate_to_see_my_activity', 'You need to <Authenticate>authenticate</Authenticate> to see your activity'],
  leases: ['authenticate_to_see_leases', 'You need to <Authenticate>authenticate</Authenticate> to see your leases'],
  strategies: ['authenticate_to_see_strategies', 'You need to <Authenticate>authenticate</Authenticate> to see your strategies'],
};

export function TableAuthGate({ selectedTab, children }: { selectedTab?: string; children: ReactNode }) {
  const { i18n } = useTranslation();
  const state = useAppStore((s) => s.accountExistence);
  if (state === 'Deciding') return null;
  if (state === 'NoWallet') return <AccessRequirementMessage needToConnect />;
  if (state === 'ShouldDeposit' || state === 'DepositInProgress') return <AccessRequirementMessage needToDeposit />;
  if (state === 'KeysDontMatch') {
    const text = selectedTab ? AUTHENTICATE_TEXTS[selectedTab] : undefined;
    // The message reads its text by key, so a text the loaded set lacks gets its English default there.
    if (text && !i18n.exists(text[0])) i18n.addResource('en', 'translations', text[0], text[1]);
    return <AccessRequirementMessage needAuthentication authenticateTextKey={text?.[0]} />;
  }
  return <>{children}</>;
}

// The tables show only for a usable account; otherwise the message says what the user must do first.
import type { ReactNode } from 'react';
import { useAppStore } from '../../../core/store/appStore';
import { AccessRequirementMessage } from '../../wallet/gate/AccessRequirementMessage';

const AUTHENTICATE_KEYS: Record<string, string> = {
  positions: 'authenticate_to_see_positions',
  open_orders: 'authenticate_to_see_open_orders',
  twap: 'authenticate_to_see_twap_orders',
};

export function TableAuthGate({ selectedTab, children }: { selectedTab?: string; children: ReactNode }) {
  const state = useAppStore((s) => s.accountExistence);
  if (state === 'Deciding') return null;
  if (state === 'NoWallet') return <AccessRequirementMessage needToConnect />;
  if (state === 'ShouldDeposit' || state === 'DepositInProgress') return <AccessRequirementMessage needToDeposit />;
  if (state === 'KeysDontMatch') {
    return <AccessRequirementMessage needAuthentication authenticateTextKey={(selectedTab && AUTHENTICATE_KEYS[selectedTab]) || undefined} />;
  }
  return <>{children}</>;
}

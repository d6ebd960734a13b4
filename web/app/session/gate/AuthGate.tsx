// Account data areas: nothing while deciding, a placeholder until the account exists.
import type { ReactNode } from 'react';
import { useAppStore } from '../../../core/store';
import { AccessRequirementMessage } from './AccessRequirementMessage';

export function AuthGate({ children, authenticateTextKey }: { children?: ReactNode; authenticateTextKey?: string }) {
  const state = useAppStore((s) => s.accountExistence);
  switch (state) {
    case 'Deciding':
      return null;
    case 'NoWallet':
      return <AccessRequirementMessage needToConnect />;
    case 'ShouldDeposit':
    case 'DepositInProgress':
      return <AccessRequirementMessage needToDeposit />;
    case 'KeysDontMatch':
      return <AccessRequirementMessage needAuthentication authenticateTextKey={authenticateTextKey} />;
    default:
      return <>{children}</>;
  }
}

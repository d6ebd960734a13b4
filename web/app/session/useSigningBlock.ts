// Which signing actions a session may take: a device-link session may only trade, and a
// session registered through an Ethereum transaction only the account-management features.
import { usePreference } from '../../core/preferences';

const L1_SESSION_FEATURES = ['sub_account_transfer', 'sub_account_create', 'sub_account_switch', 'read_only_tokens', 'api_keys'] as const;

export interface SigningBlock {
  isBlocked: boolean;
  tooltipKey?: string;
}

export function signingBlock(feature: string, s: { mobileLoginL1Address: string; authenticatedViaL1Changepubkey: boolean }): SigningBlock {
  if (s.mobileLoginL1Address) return { isBlocked: true, tooltipKey: 'qr_login_disabled_reason' };
  if (s.authenticatedViaL1Changepubkey && !(L1_SESSION_FEATURES as readonly string[]).includes(feature))
    return { isBlocked: true, tooltipKey: 'l2_sig_blocked_tooltip' };
  return { isBlocked: false };
}

export function useSigningBlock(feature = 'default'): SigningBlock {
  const [mobileLoginL1Address] = usePreference('mobileLoginL1Address');
  const [authenticatedViaL1Changepubkey] = usePreference('authenticatedViaL1Changepubkey');
  return signingBlock(feature, { mobileLoginL1Address, authenticatedViaL1Changepubkey });
}

import { useCanTrade, useIsSubAccountSelected, useL1Metadata } from '../../../app/ui';
import { useAppStore } from '../../../core/store';
import { useCreateReferralCode, useReferralInfo } from './referralQueries';

export type ReferralDisableType = 'invite_only_from_main_account' | null;

/** Whether the invite button shows, and why it is disabled when it is. */
export function useReferralVisibility(): { isVisible: boolean; disableType: ReferralDisableType } {
  const canTrade = useCanTrade();
  const sub = useIsSubAccountSelected();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const info = useReferralInfo();
  const creating = useCreateReferralCode().isPending;
  const metadata = useL1Metadata();
  if (!canTrade) return { isVisible: false, disableType: null };
  if (sub) return { isVisible: true, disableType: 'invite_only_from_main_account' };
  if (!accountIndex || info.isFetching || creating || !metadata.data) return { isVisible: false, disableType: null };
  return { isVisible: true, disableType: null };
}

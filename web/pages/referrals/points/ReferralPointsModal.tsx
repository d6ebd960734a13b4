// The referral-points modal, opened from the points board through its store flag.
import '../referrals.css';
import '../page/referralsPage.css';
import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { ResponsiveModal } from '../../../app/ui';
import { useAppStore } from '../../../core/store';
import { ReferralPointsTable } from './ReferralPointsTable';

export function ReferralPointsModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showReferralPoints);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const client = useQueryClient();
  // Points move with the referees' trading: each opening reads them afresh.
  useEffect(() => {
    if (open) void client.invalidateQueries({ queryKey: ['referralPoints', accountIndex] });
  }, [open, accountIndex, client]);
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && useAppStore.setState({ showReferralPoints: false })}
      title={t('referral_points')}
      className="q-referral-modal"
      dataTestId="referral-points-modal"
    >
      {open && <ReferralPointsTable />}
    </ResponsiveModal>
  );
}

// The page header: title with the timeline menu, the user's code with its actions, and the totals.
import { useTranslation } from 'react-i18next';
import {
  Button,
  CornerFrame,
  Icon,
  SkeletonRectangle,
  StatBox,
  StatTitle,
  mergeClassNames,
  toast,
  useCanTrade,
  useReferralPoints,
  useResponsive,
} from '../../../app/ui';
import { formatCurrency } from '../../../core/format/numberFormat';
import { getTimelineStartTime, getTimelineTitleKey } from '../../../core/format/timeText';
import type { Timeline } from '../../../core/preferences/schema';
import { timelineOptions } from '../../../stream/queries/pnlQueries';
import { useReferralPointTotals } from '../code/ReferralModal';
import { buildReferralLink } from '../code/referralLink';
import { useReferralInfo } from '../code/referralQueries';
import { useReferralCopy } from '../code/referralSharing';
import { CustomizeReferralCodeButton } from './CustomizeReferralCodeButton';
import { referralTotals } from './referralFigures';
import { useAllUserReferrals } from './referralListQueries';

interface ReferralStatValue {
  label: string;
  value: string;
  explanation?: string;
  isLoading?: boolean;
}

function ReferralStat({ stat, className }: { stat: ReferralStatValue; className?: string }) {
  return (
    <div className={mergeClassNames('q-referrals-stat', className)}>
      <StatTitle title={stat.label} explanation={stat.explanation} />
      {stat.isLoading ? (
        <SkeletonRectangle className="q-referrals-shimmer" />
      ) : (
        <span className="q-referrals-stat-value">{stat.value}</span>
      )}
    </div>
  );
}

function YourCode() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const info = useReferralInfo();
  const pointsLoading = useReferralPoints().isLoading;
  const points = useReferralPointTotals();
  const { handleCopy } = useReferralCopy();
  const code = info.data?.referral_code;
  const loading = info.isLoading || pointsLoading;
  const copyCode = (
    <button
      type="button"
      className="q-referral-copy"
      disabled={!code || loading}
      data-testid="referrals-copy-code"
      aria-label={`${t('copy_to_clipboard')}: ${t('your_referral_code')}`}
      onClick={() => code && void handleCopy(code, points).then(() => toast.success(t('referral_code_copied')))}
    >
      <Icon icon="copy" className="q-size-16" />
    </button>
  );
  return (
    <StatBox className="q-referrals-code-box">
      <span className="q-referral-label">{t('your_referral_code')}</span>
      <div className="q-referrals-code-line">
        {loading ? (
          <SkeletonRectangle className="q-referrals-shimmer" />
        ) : (
          <span className="q-referrals-code" data-testid="referrals-own-code">
            {code || '—'}
          </span>
        )}
        {!isMobile && copyCode}
      </div>
      <div className="q-referrals-code-actions">
        {isMobile && copyCode}
        <Button
          variant="secondary"
          size="sm"
          text={t('copy_link')}
          disabled={!code}
          dataTestId="referrals-copy-link"
          onClick={() => code && void handleCopy(buildReferralLink(code), points).then(() => toast.success(t('referral_link_copied')))}
        />
        <CustomizeReferralCodeButton />
      </div>
    </StatBox>
  );
}

export function ReferralsCustomHeader({
  selectedTimeline,
  setSelectedTimeline,
}: {
  selectedTimeline: Timeline;
  setSelectedTimeline: (t: Timeline) => void;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const canTrade = useCanTrade();
  const all = useAllUserReferrals(getTimelineStartTime(selectedTimeline));
  const totals = referralTotals(all.data ?? []);
  const loading = all.isLoading && all.fetchStatus !== 'idle';
  const stats: ReferralStatValue[] = [
    {
      label: t('your_referrals_volume'),
      explanation: t('referrals_total_volume_explanation'),
      value: formatCurrency(totals.volume, false),
      isLoading: loading,
    },
    {
      label: t('referrals_saved_fees'),
      explanation: t('referrals_estimated_fees_explanation'),
      value: formatCurrency(totals.feesSaved, false),
      isLoading: loading,
    },
    { label: `${t('referred')} (${t('all_time')})`, value: String(totals.referred), isLoading: loading },
  ];
  return (
    <CornerFrame
      withCorners={canTrade}
      className="q-referrals-header"
      data-testid="referrals-header"
      title={
        <span className="q-referrals-title">
          {t('referrals')}
          <select
            aria-label={t('timeline', 'Timeline')}
            value={selectedTimeline}
            data-testid="referrals-timeline"
            onChange={(e) => setSelectedTimeline(e.target.value as Timeline)}
          >
            {timelineOptions.map((o) => (
              <option key={o} value={o}>
                {t(getTimelineTitleKey(o))}
              </option>
            ))}
          </select>
        </span>
      }
      subtitle={t('referrals_subtitle')}
    >
      {canTrade && (
        <div className="q-referrals-header-body">
          <YourCode />
          {isMobile ? (
            <>
              <StatBox>
                <ReferralStat stat={stats[0]} />
              </StatBox>
              <div className="q-referrals-stat-pair">
                <StatBox>
                  <ReferralStat stat={stats[1]} />
                </StatBox>
                <StatBox>
                  <ReferralStat stat={stats[2]} />
                </StatBox>
              </div>
            </>
          ) : (
            <StatBox layout="row" className="q-referrals-stats" data-testid="referrals-stats">
              {stats.map((s) => (
                <ReferralStat key={s.label} stat={s} />
              ))}
            </StatBox>
          )}
        </div>
      )}
    </CornerFrame>
  );
}

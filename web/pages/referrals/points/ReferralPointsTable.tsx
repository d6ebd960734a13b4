// Points of each referred wallet and what the user earned from them, last week or in total.
import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button, Icon, Tabs, VirtualTable, toast, useL1Metadata, useReferralPoints } from '../../../app/ui';
import { shortenAddress } from '../../../core/format/numberFormat';
import { useReferralPointTotals } from '../code/ReferralModal';
import { buildReferralLink } from '../code/referralLink';
import { useReferralInfo } from '../code/referralQueries';
import { useReferralCopy, useReferralShare } from '../code/referralSharing';
import { floor2 } from '../page/referralFigures';

interface ReferralPointsEntry {
  l1_address: string;
  total_points?: number;
  week_points?: number;
  total_reward_points?: number;
  week_reward_points?: number;
  reward_point_multiplier?: number | string;
}
interface ReferralPointsResponse {
  referrals?: ReferralPointsEntry[];
  user_total_referral_reward_points?: number;
  user_last_week_referral_reward_points?: number;
}
export type PointsSpan = 'weekly' | 'all';

const column = createColumnHelper<ReferralPointsEntry>();

function pointsColumns(span: PointsSpan, t: (key: string) => string) {
  const weekly = span === 'weekly';
  return [
    column.accessor('l1_address', { header: t('referral'), size: 120, cell: (c) => shortenAddress(c.getValue()) }),
    column.accessor((r) => floor2(weekly ? r.week_points : r.total_points), { id: 'points', header: t('points'), size: 60 }),
    column.accessor((r) => floor2(weekly ? r.week_reward_points : r.total_reward_points), {
      id: 'earned_points',
      header: t('earned_points'),
      size: 100,
    }),
    ...(weekly
      ? [
          column.accessor((r) => Number(r.reward_point_multiplier) || 0, {
            id: 'your_points_multiplier',
            header: t('your_points_multiplier'),
            size: 110,
            cell: (c) => `${c.getValue()}%`,
          }),
        ]
      : []),
  ];
}

function ReferralLinkFooter() {
  const { t } = useTranslation();
  const code = useReferralInfo().data?.referral_code;
  const metadata = useL1Metadata().data;
  const points = useReferralPointTotals();
  const { handleCopy } = useReferralCopy();
  const { handleShare } = useReferralShare();
  if (!code) return null;
  const link = buildReferralLink(code);
  return (
    <div className="q-referral-points-footer">
      <span className="q-referral-label">{t('referral_code')}</span>
      <p>{t('referral_points_gain', { percentage: floor2(metadata?.referral_points_percentage) })}</p>
      <div className="q-referral-value">
        <span data-testid="referral-points-link">{link}</span>
        <button
          type="button"
          className="q-referral-copy"
          aria-label={`${t('copy_to_clipboard')}: ${t('referral_link')}`}
          onClick={() => void handleCopy(link, points).then(() => toast.success(t('referral_link_copied')))}
        >
          <Icon icon="copy" className="q-size-16" />
        </button>
      </div>
      <div className="q-referral-share">
        <Button
          variant="secondary"
          startIcon="telegram"
          text={t('share_on_telegram')}
          onClick={() => handleShare('telegram', code, points)}
        />
        <Button variant="secondary" startIcon="twitter" text={t('share_on_x')} onClick={() => handleShare('twitter', code, points)} />
      </div>
    </div>
  );
}

export function ReferralPointsTable() {
  const { t } = useTranslation();
  const [span, setSpan] = useState<PointsSpan>('all');
  const query = useReferralPoints();
  const data = query.data as ReferralPointsResponse | undefined;
  const columns = useMemo(() => pointsColumns(span, t), [span, t]);
  const table = useReactTable({ data: data?.referrals ?? [], columns, getCoreRowModel: getCoreRowModel() });
  const total = (n: number | undefined) => ` (${floor2(n)})`;
  return (
    <div data-testid="referral-points-table">
      <Tabs<PointsSpan>
        className="q-referral-points-tabs"
        value={span}
        onChange={setSpan}
        aria-label={t('referral_points')}
        items={[
          {
            key: 'weekly',
            label: `${t('last_week')}${total(data?.user_last_week_referral_reward_points)}`,
            testId: 'referral-points-weekly',
          },
          { key: 'all', label: `${t('all')}${total(data?.user_total_referral_reward_points)}`, testId: 'referral-points-all' },
        ]}
      />
      <VirtualTable
        table={table}
        variant="normal"
        height={283}
        isLoading={query.isLoading && query.fetchStatus !== 'idle'}
        className="q-referral-points-table"
      />
      <ReferralLinkFooter />
    </div>
  );
}

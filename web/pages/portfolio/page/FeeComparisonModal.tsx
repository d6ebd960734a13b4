// What a trading volume costs in maker and taker fees on the exchange's two tiers and on other venues.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { formatCurrency } from '../../../core/format/numberFormat';
import { getTimelineTitleKey } from '../../../core/format/timeText';
import type { Timeline } from '../../../core/preferences/schema';
import { useAppStore } from '../../../core/store/appStore';
import { feeTiers } from '../../../trading/fees/feeTiers';
import { feeComparisonVenues, getVenueFees } from '../../../trading/fees/venues';
import { timelineOptions } from '../../../stream/queries/pnlQueries';

const cell = (volume: number, rate: number | null | undefined) =>
  !volume || rate === null || rate === undefined ? '-' : formatCurrency(Math.round(volume * rate * 100) / 100);

export function FeeComparisonModal({
  open,
  onOpenChange,
  currentTimeline,
}: {
  open: boolean;
  onOpenChange: (o: boolean) => void;
  currentTimeline: Timeline;
}) {
  const { t } = useTranslation();
  const [timeline, setTimeline] = useState<Timeline | undefined>(currentTimeline);
  const [typed, setTyped] = useState('');
  useEffect(() => setTimeline(currentTimeline), [currentTimeline]);
  const account = useAppStore((s) => s.accounts[String(s.accountIndex)]);
  const volumeOf = (tl: Timeline) =>
    tl === '1d'
      ? account?.dailyVolume
      : tl === '1w'
        ? account?.weeklyVolume
        : tl === '1m'
          ? account?.monthlyVolume
          : tl === 'all-time'
            ? account?.totalVolume
            : undefined;
  const timelineVolume = timeline ? volumeOf(timeline) : undefined;
  const parsed = Number(typed);
  const volume = timeline ? (timelineVolume ?? 0) : Number.isFinite(parsed) ? parsed : 0;
  const rows = [
    { key: 'quorlin_standard_tier', maker: feeTiers.standard.maker, taker: feeTiers.standard.taker },
    { key: 'quorlin_premium_tier', maker: feeTiers.premium.maker, taker: feeTiers.premium.taker },
    ...feeComparisonVenues.map((v) => ({ key: v.label, ...getVenueFees(v.key, volume) })),
  ];
  return (
    <ResponsiveModal open={open} onOpenChange={onOpenChange} title={t('fee_comparison')} dataTestId="fee-comparison-modal">
      <label className="qp-fee-input">
        {t('trading_volume')}
        <input
          inputMode="decimal"
          value={timeline ? (timelineVolume === undefined || timelineVolume === null ? '' : formatCurrency(timelineVolume)) : typed}
          onFocus={() => setTimeline(undefined)}
          onChange={(e) => {
            setTimeline(undefined);
            setTyped(e.target.value);
          }}
          data-testid="fee-comparison-volume"
        />
      </label>
      <select
        aria-label={t('timeline', 'Timeline')}
        value={timeline ?? 'custom'}
        data-testid="fee-comparison-timeline"
        onChange={(e) => {
          analytics.track('Fee Comparison Timeline Changed', { timeline: e.target.value });
          setTimeline(e.target.value as Timeline);
          setTyped('');
        }}
      >
        {!timeline && (
          <option value="custom" disabled>
            {t('custom')}
          </option>
        )}
        {timelineOptions.map((o) => (
          <option key={o} value={o}>
            {t(getTimelineTitleKey(o))}
          </option>
        ))}
      </select>
      <table className="qp-fee-table">
        <thead>
          <tr>
            <th>{t('platform')}</th>
            <th>{t('maker_fee')}</th>
            <th>{t('taker_fee')}</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((r) => (
            <tr key={r.key} data-testid={`fee-row-${r.key}`}>
              <td>{t(r.key)}</td>
              <td>{cell(volume, r.maker)}</td>
              <td>{cell(volume, r.taker)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </ResponsiveModal>
  );
}

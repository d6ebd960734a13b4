// The volume cell and its tooltip: volume by platform, with what no platform claims as "Other".
import { useTranslation } from 'react-i18next';
import { Tooltip } from '../../../app/ui';
import { formatCurrency } from '../../../core/format/numberFormat';
import { otherVolume, type ReferralRow } from './referralFigures';

const amount = (n: number) => formatCurrency(n, false);

function ReferralVolumeBreakdown({
  totalVolume,
  webAppVolume,
  mobileBrowserVolume,
  mobileAppVolume,
}: {
  totalVolume: number;
  webAppVolume: number;
  mobileBrowserVolume: number;
  mobileAppVolume: number;
}) {
  const { t } = useTranslation();
  const rows: [string, number][] = [
    [t('web_browser_volume'), webAppVolume],
    [t('mobile_browser_volume'), mobileBrowserVolume],
    [t('mobile_app_volume'), mobileAppVolume],
    [t('other'), otherVolume(totalVolume, webAppVolume, mobileBrowserVolume, mobileAppVolume)],
  ];
  return (
    <div className="q-referrals-breakdown" data-testid="referral-volume-breakdown">
      <span className="q-referrals-breakdown-title">{t('volume_breakdown')}</span>
      {rows.map(([label, value]) => (
        <span key={label} className="q-referrals-breakdown-row">
          <span>{label}</span>
          <span>{amount(value)}</span>
        </span>
      ))}
    </div>
  );
}

export function ReferralVolumeCell({ row }: { row: ReferralRow }) {
  return (
    <Tooltip
      title={
        <ReferralVolumeBreakdown
          totalVolume={row.total_volume}
          webAppVolume={row.web_volume}
          mobileBrowserVolume={row.mobile_browser_volume}
          mobileAppVolume={row.mobile_app_volume}
        />
      }
    >
      <span className="q-dotted" tabIndex={0} data-testid="referral-volume">
        {amount(row.total_volume)}
      </span>
    </Tooltip>
  );
}

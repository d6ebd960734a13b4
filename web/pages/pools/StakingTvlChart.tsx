// The staking pool's staked QRN over the chosen timeline, from its balance series.
import { useTranslation } from 'react-i18next';
import { usePreference } from '../../core/preferences';
import type { Timeline } from '../../core/preferences/schema';
import { useAccountBalanceQuery } from '../../stream/queries/pnlQueries';
import { PoolChart } from './PoolChart';
import { TimelinePicker } from './TimelinePicker';
import { qrn } from './stakingData';
import { formatCurrency } from '../../core/format/numberFormat';

const formatQrn = (v: number) => qrn(v);
const compactQrn = (v: number) => `${formatCurrency(v, false, 1, true)} QRN`;

export function StakingPoolCharts({ pool }: { pool: number }) {
  const { t } = useTranslation();
  const [pref, setTimeline] = usePreference('publicPoolChartDateSelection');
  // The staking chart has no one-day choice; a stored one falls back to a week.
  const timeline = (pref === '1d' ? '1w' : pref) as Timeline;
  const series = useAccountBalanceQuery(timeline, { accountIndex: pool, enabled: true });
  const points = (series.data?.pnl ?? []).map((p) => [p.timestamp * 1000, p.staked_qrn ?? 0] as [number, number]);
  return (
    <>
      <TimelinePicker value={timeline} onChange={setTimeline} withDay={false} />
      {series.isLoading ? (
        <div className="q-pool-chart-canvas" aria-busy="true" />
      ) : (
        <PoolChart title={t('tvl')} points={points} format={formatQrn} axisFormat={compactQrn} />
      )}
    </>
  );
}

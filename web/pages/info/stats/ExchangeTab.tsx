import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../../core/format/numberFormat';
import { exchangeTotals } from '../../../trading/infoStats/metricSeries';
import { formatCount } from '../../../trading/infoStats/statsFormat';
import { StatCard } from '../shared/StatCard';
import { CostComparison } from './CostComparison';
import { TopOpenInterest, VolumeTreemap } from './MarketCharts';
import { MetricChart, RevenueChart } from './MetricChart';
import { useMetrics } from './statsQueries';
import { TpsChart } from './TpsChart';

const TOTAL_KINDS = ['maker_fee', 'taker_fee', 'transfer_fee', 'withdraw_fee', 'account_count', 'volume', 'liquidation_volume'];
const compactUsd = (v: number) => formatCurrency(v, true, 2, true);

export function ExchangeTab() {
  const { t } = useTranslation();
  const { data, isLoading } = useMetrics(TOTAL_KINDS, 'all');
  const totals = exchangeTotals(data);
  return (
    <div className="qi-stack">
      <div className="qi-cards">
        <StatCard
          testId="total-revenue"
          title={t('total_revenue')}
          tooltip={t('total_revenue_tooltip')}
          value={compactUsd(totals.revenue)}
          loading={isLoading}
        />
        <StatCard
          testId="total-accounts"
          title={t('total_accounts')}
          tooltip={t('total_accounts_tooltip')}
          value={formatCount(totals.accounts)}
          loading={isLoading}
        />
        <StatCard
          testId="total-volume"
          title={t('total_volume')}
          tooltip={t('total_volume_tooltip')}
          value={compactUsd(totals.volume)}
          loading={isLoading}
        />
        <StatCard
          testId="total-liquidations"
          title={t('total_liquidations')}
          tooltip={t('total_liquidations_tooltip')}
          value={compactUsd(totals.liquidations)}
          loading={isLoading}
        />
      </div>
      <CostComparison />
      <TpsChart />
      <div className="qi-grid2">
        <RevenueChart />
        <MetricChart kind="volume" />
        <MetricChart kind="open_interest" />
        <MetricChart kind="liquidation_fee" />
        <MetricChart kind="active_account_count" />
        <MetricChart kind="account_count" />
        <VolumeTreemap />
        <TopOpenInterest />
      </div>
    </div>
  );
}

import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { colorTokens } from '../../../app/styles/colorTokens';
import { Tabs } from '../../../app/ui/Tabs';
import { formatCurrency } from '../../../core/format/numberFormat';
import { buybackTotals, previousPeriods, sumBetween } from '../../../trading/infoStats/buybacks';
import { dailySeries } from '../../../trading/infoStats/metricSeries';
import { formatTokenAmount } from '../../../trading/infoStats/statsFormat';
import { barLineOption } from '../shared/chartTheme';
import { InfoChart } from '../shared/InfoChart';
import { StatCard } from '../shared/StatCard';
import { CHART_RANGES, ChartPanel } from './MetricChart';
import { BuybackActivityTable } from './BuybackActivityTable';
import { useBuybackActivity, useBuybackMetrics } from './buybackQueries';

const ZERO_ADDRESS = '0x0000000000000000000000000000000000000000';

export function BuybacksTab() {
  const { t } = useTranslation();
  const now = Date.now();
  const [range, setRange] = useState('1m');
  const [tab, setTab] = useState<'qrn_bought' | 'usd_spent'>('qrn_bought');
  const activity = useBuybackActivity(now);
  const metrics = useBuybackMetrics(range, now);
  const cardsLoading = !activity.isLast24hReady || metrics.isLoading;
  const totals = buybackTotals(metrics.rawMetrics, metrics.rawMetricsUsdc, activity.tableRows, now);
  const periods = previousPeriods(now);
  const option = useMemo(() => {
    const s = dailySeries(tab === 'qrn_bought' ? metrics.chartDataQrn : metrics.chartDataUsdc);
    return barLineOption({
      labels: s.labels,
      bars: [{ name: t('daily_buybacks'), values: s.values, color: colorTokens['blue-4'] }],
      line: { name: t('cumulative'), values: s.cumulative, color: colorTokens['green-7'] },
    });
  }, [metrics.chartDataQrn, metrics.chartDataUsdc, tab, t]);
  return (
    <div className="qi-stack">
      <div className="qi-cards">
        <StatCard
          testId="bought-qrn"
          title={t('bought_qrn_back')}
          tooltip={t('buybacks_bought_qrn_back_tooltip')}
          value={formatTokenAmount(totals.bought, true)}
          loading={cardsLoading}
        />
        <StatCard
          testId="buyback-value"
          title={t('buyback_value')}
          tooltip={t('buybacks_value_tooltip')}
          value={formatCurrency(totals.value, true, 2, true)}
          loading={cardsLoading}
        />
        <StatCard
          testId="buyback-supply"
          title={t('buybacks_percent_of_supply')}
          tooltip={t('buybacks_percent_of_supply_tooltip')}
          value={`${totals.percentOfSupply.toFixed(2)}%`}
          loading={cardsLoading}
        />
        <StatCard
          testId="buyback-circulating"
          title={t('buybacks_percent_of_circulating_supply_bought')}
          tooltip={t('buybacks_percent_of_circulating_supply_bought_tooltip')}
          value={`${totals.percentOfCirculating.toFixed(2)}%`}
          loading={cardsLoading}
        />
      </div>
      <div className="qi-grid2">
        <section className="qi-panel qi-summary">
          <dl>
            <dt>{t('buybacks_last_24h')}</dt>
            <dd data-testid="buybacks-24h">{activity.isLast24hReady ? formatTokenAmount(activity.last24hQrnBought) : '...'}</dd>
            <dt>{t('last_month')}</dt>
            <dd>{metrics.isLoading ? '...' : formatTokenAmount(sumBetween(metrics.rawMetrics, periods.month))}</dd>
            <dt>{t('last_quarter')}</dt>
            <dd>{metrics.isLoading ? '...' : formatTokenAmount(sumBetween(metrics.rawMetrics, periods.quarter))}</dd>
            <dt>{t('buyback_address')}</dt>
            <dd className="qi-mono">{ZERO_ADDRESS}</dd>
          </dl>
          <a href="/explorer/accounts/0" target="_blank" rel="noopener noreferrer">
            {t('buybacks_view_on_explorer')}
          </a>
        </section>
        <ChartPanel
          title={t(tab === 'qrn_bought' ? 'bought_qrn' : 'buybacks_usd_spent')}
          range={{ value: range, options: CHART_RANGES }}
          onRange={(r) => {
            // Only a change of range is reported here.
            if (r !== range) analytics.track('Exchange Stats Filter Changed', { time: r, currentChart: 'buybacks' });
            setRange(r);
          }}
          testId="chart-buybacks"
        >
          <Tabs
            aria-label={t('buybacks_stats_title')}
            items={[
              { key: 'qrn_bought', label: t('bought_qrn') },
              { key: 'usd_spent', label: t('buybacks_usd_spent') },
            ]}
            value={tab}
            onChange={(k) => {
              setTab(k);
              analytics.track('Chart Tab Changed', { page: 'buybacks', tab: k });
            }}
          />
          {metrics.isLoading ? <p className="qi-note">{t('buybacks_loading_chart')}</p> : <InfoChart option={option} />}
        </ChartPanel>
      </div>
      <section className="qi-panel" data-testid="buyback-activity">
        <h2>{t('buybacks_protocol_activity')}</h2>
        <BuybackActivityTable rows={activity.tableRows} isLoading={activity.isLoading} pages={activity.activityInfiniteQuery} />
      </section>
    </div>
  );
}

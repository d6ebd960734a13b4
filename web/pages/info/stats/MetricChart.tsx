import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { colorTokens } from '../../../app/styles/colorTokens';
import { dailySeries, meanOf, periodOfRange, revenueSeries, type ChartRange } from '../../../trading/infoStats/metricSeries';
import { barLineOption } from '../shared/chartTheme';
import { InfoChart } from '../shared/InfoChart';
import { RangeButtons } from '../shared/RangeButtons';
import { useMetric, useMetrics } from './statsQueries';

export const CHART_RANGES: { key: ChartRange; text: string }[] = [
  { key: '1w', text: '1W' },
  { key: '1m', text: '1M' },
  { key: '3m', text: '3M' },
  { key: '1y', text: '1Y' },
  { key: 'all', text: 'ALL' },
];

export function ChartPanel({
  title,
  range,
  onRange,
  children,
  note,
  testId,
}: {
  title: string;
  range?: { value: string; options: readonly { key: string; text: string }[] };
  onRange?: (r: string) => void;
  children: React.ReactNode;
  note?: string;
  testId?: string;
}) {
  return (
    <section className="qi-panel" data-testid={testId}>
      <div className="qi-panel-head">
        <h2>{title}</h2>
        {range && onRange && <RangeButtons ranges={range.options} value={range.value} onChange={onRange} label={title} />}
      </div>
      {children}
      {note && <p className="qi-note">{note}</p>}
    </section>
  );
}

function useRange(chart: string, initial: ChartRange = '3m') {
  const [range, setRange] = useState<ChartRange>(initial);
  const change = (r: string) => {
    setRange(r as ChartRange);
    analytics.track('Exchange Stats Filter Changed', { time: r, currentChart: chart });
  };
  return [range, change] as const;
}

type Kind = 'volume' | 'open_interest' | 'liquidation_fee' | 'active_account_count' | 'account_count';
const CHARTS: Record<Kind, { title: string; chart: string; bar: string; line?: string; average?: boolean; note?: string }> = {
  volume: { title: 'trade_volume_chart', chart: 'volume', bar: 'daily_volume', line: 'cumulative' },
  open_interest: { title: 'open_interest_chart', chart: 'open_interest', bar: 'open_interest' },
  liquidation_fee: {
    title: 'liquidations_fee_chart',
    chart: 'liquidations',
    bar: 'liquidations_fee_chart_legend',
    line: 'cumulative',
    note: 'liquidations_fee_chart_subtext',
  },
  active_account_count: { title: 'active_accounts_chart', chart: 'active_accounts', bar: 'active_accounts_chart', average: true },
  account_count: { title: 'total_accounts_chart', chart: 'total_accounts', bar: 'daily_new_accounts', line: 'cumulative' },
};

/** One daily metric as bars, with its cumulative line or mean line as the chart asks. */
export function MetricChart({ kind }: { kind: Kind }) {
  const { t } = useTranslation();
  const c = CHARTS[kind];
  const [range, setRange] = useRange(c.chart);
  const { data } = useMetric(kind, periodOfRange(range), range);
  const option = useMemo(() => {
    const s = dailySeries(data ?? []);
    return barLineOption({
      labels: s.labels,
      bars: [{ name: t(c.bar), values: s.values, color: colorTokens['blue-12'] }],
      line: c.line ? { name: t(c.line), values: s.cumulative } : undefined,
      average: c.average ? { name: t('average'), value: meanOf(s.values) } : undefined,
    });
  }, [data, t, c]);
  return (
    <ChartPanel
      title={t(c.title)}
      range={{ value: range, options: CHART_RANGES }}
      onRange={setRange}
      note={c.note && t(c.note)}
      testId={`chart-${kind}`}
    >
      <InfoChart option={option} />
    </ChartPanel>
  );
}

const FEE_KINDS = ['maker_fee', 'taker_fee', 'transfer_fee', 'withdraw_fee'];

export function RevenueChart() {
  const { t } = useTranslation();
  const [range, setRange] = useRange('revenue');
  const { data } = useMetrics(FEE_KINDS, periodOfRange(range), range);
  const option = useMemo(() => {
    const s = revenueSeries(data);
    return barLineOption({
      labels: s.labels,
      bars: [
        { name: t('trade_fees'), values: s.tradeFees, color: colorTokens['blue-13'] },
        { name: t('withdraw_fees'), values: s.withdrawFees, color: colorTokens['blue-10'] },
        { name: t('transfer_fees'), values: s.transferFees, color: colorTokens['blue-7'] },
      ],
      line: { name: t('cumulative'), values: s.cumulative },
    });
  }, [data, t]);
  return (
    <ChartPanel title={t('revenueChart')} range={{ value: range, options: CHART_RANGES }} onRange={setRange} testId="chart-revenue">
      <InfoChart option={option} />
    </ChartPanel>
  );
}

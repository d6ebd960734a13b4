import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { statsSettings } from '../../../app/settings';
import { colorTokens } from '../../../app/styles/colorTokens';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { formatCurrency } from '../../../core/format/numberFormat';
import { partnerDaily, partnerTotals } from '../../../trading/infoStats/partnerStats';
import { barLineOption } from '../shared/chartTheme';
import { InfoChart } from '../shared/InfoChart';
import { StatCard } from '../shared/StatCard';
import { ChartPanel } from './MetricChart';
import { usePartnerDailyStats, usePartnerTotals } from './statsQueries';

const RANGES = [
  { key: '1w', text: '1W' },
  { key: '1m', text: '1M' },
];
const grouped = (n: number) => n.toLocaleString('en-US');
const compactUsd = (v: number) => formatCurrency(v, true, 2, true);

function PartnerChart({ lists, kind }: { lists: Parameters<typeof partnerDaily>[0]; kind: 'volume' | 'fees' }) {
  const { t } = useTranslation();
  const [range, setRange] = useState('1m');
  const option = useMemo(() => {
    const d = partnerDaily(lists, range);
    return barLineOption({
      labels: d.labels,
      bars: [
        {
          name: t(kind === 'volume' ? 'daily_volume' : 'daily_fees'),
          values: kind === 'volume' ? d.volume : d.fees,
          color: colorTokens['blue-12'],
        },
      ],
      line: {
        name: t(kind === 'volume' ? 'cumulative_volume' : 'cumulative_fees'),
        values: kind === 'volume' ? d.cumulativeVolume : d.cumulativeFees,
      },
    });
  }, [lists, range, kind, t]);
  return (
    <ChartPanel
      title={t(kind === 'volume' ? 'daily_volume' : 'daily_fees')}
      range={{ value: range, options: RANGES }}
      onRange={setRange}
      testId={`chart-partner-${kind}`}
    >
      <InfoChart option={option} />
    </ChartPanel>
  );
}

export function PartnersTab() {
  const { t } = useTranslation();
  const partners = statsSettings.partners;
  const [selected, setSelected] = useState(partners[0]?.key ?? 'all');
  const indexes =
    selected === 'all' ? partners.map((p) => p.accountIndex) : partners.filter((p) => p.key === selected).map((p) => p.accountIndex);
  const totalsQueries = usePartnerTotals(indexes);
  const lists = usePartnerDailyStats(indexes);
  const loading = totalsQueries.some((q) => q.isLoading);
  const totals = partnerTotals(totalsQueries.map((q) => q.data));
  // A statistics service out of reach is said so rather than shown as zeros.
  const unreachable = totalsQueries.length > 0 && totalsQueries.every((q) => q.isError);
  const shown = (v: string) => (unreachable ? t('unavailable') : v);
  return (
    <div className="qi-stack">
      <div className="qi-chips" role="group" aria-label={t('partner_stats')}>
        {[...partners, { key: 'all', name: 'All Partners', accountIndex: '' }].map((p) => (
          <button
            key={p.key}
            type="button"
            className={mergeClassNames('qi-range', p.key === selected && 'qi-range-on')}
            aria-pressed={p.key === selected}
            onClick={() => setSelected(p.key)}
          >
            {p.name}
          </button>
        ))}
      </div>
      <div className="qi-cards">
        <StatCard
          testId="partner-volume"
          title={t('total_volume')}
          tooltip={t('total_volume_tooltip')}
          value={shown(compactUsd(totals.volume))}
          loading={loading}
        />
        <StatCard
          testId="partner-fees"
          title={t('total_fees_earned')}
          tooltip={t('total_fees_earned_tooltip')}
          value={shown(compactUsd(totals.fees))}
          loading={loading}
        />
        <StatCard
          testId="partner-trades"
          title={t('total_trades')}
          tooltip={t('total_trades_tooltip')}
          value={shown(grouped(totals.trades))}
          loading={loading}
        />
        <StatCard
          testId="partner-clients"
          title={t('unique_clients')}
          tooltip={t('unique_clients_tooltip')}
          value={shown(grouped(totals.clients))}
          loading={loading}
        />
      </div>
      <div className="qi-grid2">
        <PartnerChart lists={lists} kind="volume" />
        <PartnerChart lists={lists} kind="fees" />
      </div>
    </div>
  );
}

// The statistics card: the overview of equity and margin, and the PnL statistics of a period.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { formatCurrency } from '../../../core/format/numberFormat';
import { PNL_SERIES_TITLE_KEYS } from '../../../core/format/pnlSeries';
import type { PnlKind } from '../../../trading/portfolio/pnlSeries';
import { getTimelineTitleKey } from '../../../core/format/timeText';
import type { Timeline } from '../../../core/preferences/schema';
import { usePreference } from '../../../core/preferences/usePreference';
import { useAppStore } from '../../../core/store/appStore';
import { usePortfolioSummary } from '../../../stream/pools/portfolioStats';
import { useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { timelineOptions } from '../../../stream/queries/pnlQueries';
import { TabBar } from '../../../app/ui/TabBar';
import { PortfolioStat } from './PortfolioStat';
import { PortfolioOverview } from './PortfolioOverview';
import { PortfolioActions } from './PortfolioActions';
import { useResponsive } from '../../../app/ui/responsive';
import { PnlCalendar } from './PnlCalendar';
import { FeeComparisonModal } from './FeeComparisonModal';
import { statShareCard, type SharedStat } from './statShareCard';
import { EVENTS } from '../../../app/analytics';
import { computeFeeSavings } from '../../../trading/fees/venues';
import { useSavedFeesCardStore, useSharableCardStore } from '../../../app/shareCard/shareCardStores';

const KINDS = Object.keys(PNL_SERIES_TITLE_KEYS) as PnlKind[];

const STAT_IDS: Record<string, string> = {
  pnl: 'pnl',
  volume: 'volume',
  return_percentage: 'return_percentage',
  avg_hourly_pnl: 'average_returns',
  avg_daily_pnl: 'average_returns',
  pnl_volatility: 'volatility',
  sharpe_ratio: 'sharpe_ratio',
  maximum_drawdown: 'max_drawdown',
  estimated_fees: 'estimated_fees',
};

const SHARED_STATS = new Set(['pnl', 'average_returns', 'volatility', 'sharpe_ratio', 'max_drawdown', 'estimated_fees']);

function Performance({ kind, timeline }: { kind: PnlKind; timeline: Timeline }) {
  const { t } = useTranslation();
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const [calendar, setCalendar] = useState(false);
  const [fees, setFees] = useState(false);
  const items = usePortfolioSummary({
    timeline,
    type: kind,
    onOpenFeeComparison: () => {
      analytics.track('Fee Comparison Modal Opened');
      setFees(true);
    },
  });
  const stats: SharedStat[] = items.map((item) => ({
    id: STAT_IDS[item.title] ?? item.title,
    title: item.title,
    value: item.value,
    shown:
      item.value === null || !Number.isFinite(item.value)
        ? '-'
        : item.format === 'percent'
          ? item.value === 0
            ? '-'
            : `${item.value.toFixed(2)}%`
          : item.format === 'ratio'
            ? item.value.toFixed(2)
            : formatCurrency(item.value),
  }));
  const share = (id: string) => {
    analytics.track(EVENTS.PORTFOLIO_PNL_CARD_OPENED, { stat_id: id });
    analytics.track(EVENTS.PNL_PORTFOLIO_SHARE_BADGE_CLICKED, { stat_id: id });
    const s = useAppStore.getState();
    if (id === 'estimated_fees') {
      const volume = s.accounts[String(s.accountIndex)]?.totalVolume;
      const tier = s.userTier === 'premium' ? 'premium' : 'standard';
      useSavedFeesCardStore.getState().setCard({ fee: formatCurrency(computeFeeSavings({ selectedVolume: volume, userTier: tier }) ?? 0) });
      return;
    }
    const timelineTitle = timeline === 'all-time' ? null : t(getTimelineTitleKey(timeline));
    useSharableCardStore.getState().setSharableCard(statShareCard(id, stats, timelineTitle, t));
  };
  return (
    <div className="qp-stats-groups">
      {items.map((item, i) => {
        const { id, shown: value } = stats[i];
        return (
          <PortfolioStat
            key={id}
            id={id}
            label={t(item.title)}
            explanation={item.explanation ? t(item.explanation) : undefined}
            value={value}
            showPnlCard={exists && value !== '-' && SHARED_STATS.has(id)}
            handlePnlCardClick={share}
            dataTestId={`account-stat-${id}`}
            showPnlCalendar={id === 'pnl' && exists}
            handlePnlCalendarClick={() => {
              analytics.track('Portfolio PnL Calendar Opened');
              setCalendar(true);
            }}
            onValueClick={id === 'estimated_fees' && exists && value !== '-' ? item.onClick : undefined}
          />
        );
      })}
      {calendar && <PnlCalendar selectedType={kind} onClose={() => setCalendar(false)} />}
      <FeeComparisonModal open={fees} onOpenChange={setFees} currentTimeline={timeline} />
    </div>
  );
}

export function KindAndTimeline({
  kind,
  setKind,
  timeline,
  setTimeline,
  context,
}: {
  kind: PnlKind;
  setKind: (k: PnlKind) => void;
  timeline: Timeline;
  setTimeline: (t: Timeline) => void;
  context: string;
}) {
  const { t } = useTranslation();
  const isPool = useIsPublicPoolAccount();
  const { isMobile } = useResponsive();
  return (
    <div className="qp-stats-menus">
      {isMobile && <span className="qp-stats-menus-title">{t('filter_by')}</span>}
      <select aria-label={t('type')} value={kind} data-testid={`${context}-kind`} onChange={(e) => setKind(e.target.value as PnlKind)}>
        {KINDS.filter((k) => !(isPool && k === 'pool_pnl')).map((k) => (
          <option key={k} value={k}>
            {t(PNL_SERIES_TITLE_KEYS[k])}
          </option>
        ))}
      </select>
      <select
        aria-label={t('timeline', 'Timeline')}
        value={timeline}
        data-testid={`${context}-timeline`}
        onChange={(e) => setTimeline(e.target.value as Timeline)}
      >
        {timelineOptions.map((o) => (
          <option key={o} value={o}>
            {t(getTimelineTitleKey(o))}
          </option>
        ))}
      </select>
    </div>
  );
}

export function PortfolioStatsPanel() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [tab, setTab] = useState('overview');
  const [kind, setKind] = useState<PnlKind>('total_pnl');
  const [dates, setDates] = usePreference('portfolioDateSelection');
  const timeline = dates?.statsTimeline ?? '1m';
  const chooseTab = (key: string) => {
    analytics.track('Portfolio Tab Changed', { tab: key });
    setTab(key);
  };
  return (
    <section className="qp-card-panel" data-testid="portfolio-stats-panel" aria-label={t('performance')}>
      <div className="qp-header">
        <TabBar
          tabs={[
            { key: 'overview', text: t('overview') },
            { key: 'performance', text: t('performance') },
          ]}
          selectedTabKey={tab}
          setSelectedTabKey={chooseTab}
        />
        {tab === 'performance' && (
          <KindAndTimeline
            kind={kind}
            timeline={timeline}
            context="stats"
            setKind={(k) => {
              analytics.track('Portfolio Performance Type Changed', { type: k });
              setKind(k);
            }}
            setTimeline={(v) => {
              analytics.track('Portfolio Performance Timeline Changed', { timeline: v });
              setDates({ ...dates, statsTimeline: v });
            }}
          />
        )}
      </div>
      {tab === 'overview' ? <PortfolioOverview /> : <Performance kind={kind} timeline={timeline} />}
      {/* On a phone the page header has no room for the action bar. */}
      {isMobile && <PortfolioActions />}
    </section>
  );
}

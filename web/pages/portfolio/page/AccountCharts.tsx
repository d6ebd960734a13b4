// The chart card: equity, cumulative PnL, PnL and return per interval, and the spot/perpetuals split.
import { lazy, Suspense, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { pnlSeriesFormatters, pnlSeriesTooltipFormatters } from '../../../core/format/pnlSeries';
import { getNetFlowByKind, getPnlByKind, padAllTimePnlSeries, toPnlDeltas, type PnlKind } from '../../../trading/portfolio/pnlSeries';
import type { Timeline } from '../../../core/preferences/schema';
import { usePreference } from '../../../core/preferences/usePreference';
import { useAppStore } from '../../../core/store/appStore';
import { computeIntervalReturns } from '../../../trading/portfolio/intervalReturns';
import { useAccountBalanceQuery, useAccountPnlQuery } from '../../../stream/queries/pnlQueries';
import { SkeletonRectangle } from '../../../app/ui/SkeletonRectangle';
import { TabBar } from '../../../app/ui/TabBar';
import { barOption, equityOption, lineOption, type Series } from './charts/chartOptions';
import { AccessRequirementMessage } from '../../../app/session/gate/AccessRequirementMessage';
import { useIsGeoRestricted } from '../../../app/ui';
import { KindAndTimeline } from './PortfolioStatsPanel';

const PortfolioChart = lazy(() => import('./charts/PortfolioChart'));
const TABS = [
  { key: 'balance', title: 'total_equity_title', fmt: 'balance' },
  { key: 'cumulative_pnl', title: 'cumulative_pnl', fmt: 'cumulative_pnl' },
  { key: 'pnl', title: 'pnl', fmt: 'pnl' },
  { key: 'return_percentage', title: 'return_percentage', fmt: 'return_percentage' },
  { key: 'equity_breakdown', title: 'equity_breakdown', fmt: 'balance' },
] as const;
const toDate = (s: number) => new Date(s * 1000);
const fmt = (k: string) => ({
  tooltip: (v: number, inc: number) => (pnlSeriesTooltipFormatters as Record<string, (v: number, s: number) => string>)[k](v, inc),
  axis: (v: number, inc: number) => (pnlSeriesFormatters as Record<string, (v: number, s?: number) => string>)[k](v, inc),
});

/** The faint axes and line drawn where a chart would be. */
function EmptyChartIllustration() {
  return (
    <svg className="qp-muted" width="240" height="96" viewBox="0 0 240 96" aria-hidden="true" focusable="false">
      <path d="M8 8v80h224" fill="none" stroke="currentColor" strokeWidth="1" opacity="0.4" />
      <path
        d="M8 70l36-14 30 8 34-28 30 12 36-26 30 16 28-18"
        fill="none"
        stroke="currentColor"
        strokeWidth="2"
        strokeDasharray="4 4"
        opacity="0.6"
      />
    </svg>
  );
}

export function AccountCharts() {
  const { t } = useTranslation();
  const [tab, setTab] = useState<(typeof TABS)[number]['key']>('balance');
  const [kind, setKind] = useState<PnlKind>('total_pnl');
  const [dates, setDates] = usePreference('portfolioDateSelection');
  const timeline = dates?.chartsTimeline ?? '1m';
  const existence = useAppStore((s) => s.accountExistence);
  const hasWallet = useAppStore((s) => !!s.l1Address);
  const hasAccount = useAppStore((s) => typeof s.accountIndex === 'number');
  const dateOrder = useAppStore((s) => s.preferences.dateFormatting as string);
  const geoRestricted = useIsGeoRestricted();
  const pnl = useAccountPnlQuery(timeline);
  const balance = useAccountBalanceQuery(timeline);
  const def = TABS.find((x) => x.key === tab)!;
  const points = useMemo(() => {
    const p = pnl.data ? padAllTimePnlSeries(pnl.data, timeline).pnl : [];
    const b = balance.data ? padAllTimePnlSeries(balance.data, timeline).pnl : [];
    return { p, b };
  }, [pnl.data, balance.data, timeline]);
  const option = useMemo(() => {
    const { p, b } = points;
    const { tooltip, axis } = fmt(def.fmt);
    const name = t(def.title);
    const time = { timeline, dateOrder };
    switch (tab) {
      case 'balance':
        return {
          n: b.length,
          o: lineOption(
            b.map<Series[number]>((x) => [toDate(x.timestamp), getPnlByKind(x, kind)]),
            name,
            tooltip,
            axis,
            undefined,
            time,
          ),
        };
      case 'cumulative_pnl':
        return {
          n: p.length,
          o: lineOption(
            p.map<Series[number]>((x) => [toDate(x.timestamp), getPnlByKind(x, kind) - getPnlByKind(p[0], kind)]),
            name,
            tooltip,
            axis,
            undefined,
            time,
          ),
        };
      case 'pnl':
        return {
          n: p.length,
          o: barOption(
            toPnlDeltas(p, kind).map<Series[number]>(([ts, v]) => [toDate(ts), v]),
            name,
            tooltip,
            axis,
            time,
          ),
        };
      case 'return_percentage': {
        const r = computeIntervalReturns(
          p,
          b,
          (x) => getPnlByKind(x, kind),
          (x) => getNetFlowByKind(x, kind),
        );
        return {
          n: Math.min(p.length, b.length),
          o: barOption(
            r.map<Series[number]>((x) => [toDate(x.timestamp), x.returnPercentage]),
            name,
            tooltip,
            axis,
            time,
          ),
        };
      }
      default:
        return {
          n: b.length,
          o: equityOption(
            b.map<Series[number]>((x) => [toDate(x.timestamp), x.trade_spot_pnl]),
            b.map<Series[number]>((x) => [toDate(x.timestamp), x.trade_pnl]),
            [t('spot_equity_title'), t('perps_equity_title')],
            tooltip,
            axis,
            time,
          ),
        };
    }
  }, [points, tab, kind, t, timeline, dateOrder, def]);
  const pending =
    tab === 'balance' || tab === 'equity_breakdown'
      ? balance.isLoading
      : tab === 'return_percentage'
        ? pnl.isLoading || balance.isLoading
        : pnl.isLoading;
  let body;
  if (existence === 'Deciding') body = <SkeletonRectangle className="qp-chart" />;
  else if (existence !== 'Exists' || (!pending && option.n < 2)) {
    body = (
      <div
        className="qp-chart-empty"
        style={{ flexDirection: 'column' }}
        data-testid={existence === 'Exists' ? 'chart-first-day' : 'chart-access'}
      >
        <EmptyChartIllustration />
        <AccessRequirementMessage
          showCallToAction
          isGeoBlocked={geoRestricted}
          needToConnect={!hasWallet}
          needToDeposit={!hasAccount}
          needAuthentication={existence !== 'Exists'}
          authenticateTextKey="authenticate_to_see_charts"
          isFirstDay={existence === 'Exists'}
        />
      </div>
    );
  } else if (pending) body = <SkeletonRectangle className="qp-chart" />;
  else
    body = (
      <Suspense fallback={<SkeletonRectangle className="qp-chart" />}>
        <PortfolioChart option={option.o} dataTestId={`portfolio-chart-${tab}`} />
      </Suspense>
    );
  return (
    <section className="qp-card-panel" data-testid="account-charts" aria-label={t(def.title)}>
      <div className="qp-header">
        <TabBar
          tabs={TABS.map((x) => ({ key: x.key, text: t(x.title), tabDataTestId: `chart-tab-${x.key}` }))}
          selectedTabKey={tab}
          setSelectedTabKey={(k) => {
            analytics.track('Chart Tab Changed', { tab: k, page: 'portfolio' });
            setTab(k as typeof tab);
          }}
        />
        <KindAndTimeline
          kind={kind}
          timeline={timeline}
          context="chart"
          setKind={(k) => {
            analytics.track('Portfolio Performance Type Changed', { type: k, context: 'chart' });
            setKind(k);
          }}
          setTimeline={(v) => {
            analytics.track('Portfolio Performance Timeline Changed', { timeline: v, context: 'chart' });
            setDates({ ...dates, chartsTimeline: v });
          }}
        />
      </div>
      {body}
    </section>
  );
}

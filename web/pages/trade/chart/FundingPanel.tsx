import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { useRollingInfo } from '../../../stream/queries/referenceQueries';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useMarketStats } from '../infoBar/MarketInfoBar';
import { countdownText, getFundingCountdown } from '../infoBar/infoItems';
import { getClockDrift } from '../shared/clockDrift';
import { useCountdownText } from '../shared/useCountdownText';
import { cumulativeAxis, estimatedPoints, rateAxis, runningSum, splitBySign, toFundingPoint, type FundingPoint } from './fundingSeries';
import { buildRollDisplay, isRollingInfo, rollCountdownText, type RollDisplay } from './rollDisplay';
import { RollingFundingsModal } from './RollingFundingsModal';
import { RollStepBar } from './RollStepBar';
import { useChartTooltip } from './useEChart';

type Timeline = '1d' | '1w' | '1m';
const SPAN_S: Record<Timeline, number> = { '1d': 86_400, '1w': 7 * 86_400, '1m': 30 * 86_400 };
const TIMELINE_KEYS: Record<Timeline, string> = {
  '1d': 'pnl_balance_chart_timeline_1d_title',
  '1w': 'pnl_balance_chart_timeline_1w_title',
  '1m': 'pnl_balance_chart_timeline_1m_title',
};
const pct4 = (v: number) => `${v.toFixed(4)}%`;
const signed4 = (v: number) => `${v > 0 ? '+' : v < 0 ? '-' : ''}${Math.abs(v).toFixed(4)}%`;

function useFundingHistory(marketId: number, timeline: Timeline) {
  return useQuery({
    queryKey: ['fundingRate', marketId, timeline],
    queryFn: async () => {
      const nowS = Math.floor(Date.now() / 1000);
      const minuteStart = nowS - (nowS % 60);
      const res = await apiRegistry.candlesticksApi.fundings({
        market_id: marketId,
        resolution: '1h',
        start_timestamp: minuteStart - SPAN_S[timeline],
        end_timestamp: nowS,
        count_back: 0,
      });
      return res.fundings.map(toFundingPoint).sort((a, b) => a.time - b.time);
    },
    refetchInterval: 3_600_000,
    placeholderData: keepPreviousData,
    enabled: marketId >= 0 && !!apiRegistry.candlesticksApi,
  });
}

export function FundingPanel() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const [timeline, setTimeline] = useState<Timeline>('1w');
  const [legend, setLegend] = useState({ rate: true, cumulative: true, estimated: true });
  const history = useFundingHistory(market?.market_id ?? -1, timeline);
  const rolling = useRollingInfo(market?.symbol);
  const roll = useMemo(() => {
    const info = rolling.data;
    return isRollingInfo(info) ? buildRollDisplay(info, Date.now()) : null;
  }, [rolling.data]);
  const estimates = rolling.data?.estimated_fundings;
  if (!market) return null;
  const setEstimated = (value: boolean) => setLegend((l) => ({ ...l, estimated: value }));
  return (
    <div className="qt-funding" data-testid="funding-panel">
      <div className="qt-funding-top">
        <FundingRateSummary />
        {rolling.isSuccess && roll && roll.steps.length > 0 && (
          <ContractRollPanel
            display={roll}
            marketId={market.market_id}
            priceDecimals={market.price_decimals}
            showEstimated={legend.estimated}
            onShowEstimatedChange={setEstimated}
          />
        )}
      </div>
      <div className="qt-funding-history">
        <div className="qt-funding-history-head">
          <span>{t('funding_rate_history')}</span>
          <span className="qt-timeline">
            {(['1d', '1w', '1m'] as const).map((k) => (
              <button
                key={k}
                type="button"
                aria-pressed={k === timeline}
                onClick={() => {
                  setTimeline(k);
                  analytics.track('Funding Rate Timeline Changed', { timeline: k, market_id: market.market_id });
                }}
              >
                {t(TIMELINE_KEYS[k])}
              </button>
            ))}
          </span>
        </div>
        {history.data ? (
          <FundingChart
            history={history.data}
            estimates={legend.estimated ? estimates : null}
            legend={legend}
            onLegend={setLegend}
            timeline={timeline}
          />
        ) : (
          <div className="qt-loader" data-testid="funding-loading" />
        )}
      </div>
    </div>
  );
}

function FundingChart({
  history,
  estimates,
  legend,
  onLegend,
  timeline,
}: {
  history: FundingPoint[];
  estimates: Record<string, number> | null | undefined;
  legend: { rate: boolean; cumulative: boolean; estimated: boolean };
  onLegend: (l: { rate: boolean; cumulative: boolean; estimated: boolean }) => void;
  timeline: Timeline;
}) {
  const { t } = useTranslation();
  const formatDate = useDateFormatter();
  const option = useMemo(() => {
    const est = estimatedPoints(history, estimates, Math.floor(Date.now() / 1000));
    const all = [...history, ...est];
    const sums = runningSum(all);
    const left = rateAxis(all);
    const right = cumulativeAxis(sums, left);
    const { green, red } = splitBySign(history);
    const span = all.length > 1 ? all[all.length - 1].time - all[0].time : 0;
    const label = (s: number) => formatDate(s, timeline === '1d' ? 'HOUR_MINUTE' : span < 6 * 86_400 ? 'DAY_HOUR_MINUTE' : 'MONTH_DAY');
    const byTime = new Map(all.map((p, i) => [p.time, { p, sum: sums[i] }]));
    const names = { rate: t('funding_rate'), estimated: t('estimated_funding_rate'), cumulative: t('funding_rate_cumulative') };
    const direction = (v: number) => (v > 0 ? `${t('long')} → ${t('short')}` : v < 0 ? `${t('short')} → ${t('long')}` : '—');
    return {
      animation: false,
      grid: { left: 48, right: 56, top: 16, bottom: 48 },
      legend: {
        bottom: 0,
        textStyle: { color: '#a9abae' },
        data: [names.rate, ...(est.length ? [names.estimated] : []), names.cumulative],
        selected: { [names.rate]: legend.rate, [names.estimated]: legend.estimated, [names.cumulative]: legend.cumulative },
      },
      tooltip: {
        trigger: 'axis',
        confine: true,
        formatter: (params: { axisValue: number }[]) => {
          const time = Number(params[0]?.axisValue);
          const hit = byTime.get(time);
          if (!hit) return '';
          return [
            formatDate(time, 'MONTH_DAY_YEAR_HOUR_MINUTE'),
            `${hit.p.estimated ? names.estimated : names.rate}: ${pct4(hit.p.rate)} (${direction(hit.p.rate)})`,
            `${names.cumulative}: ${pct4(hit.sum)} (${direction(hit.sum)})`,
          ].join('<br/>');
        },
      },
      xAxis: {
        type: 'value',
        min: all[0]?.time,
        max: all[all.length - 1]?.time,
        splitNumber: 4,
        axisLabel: { color: '#a9abae', fontSize: 10, formatter: label },
      },
      yAxis: [
        {
          type: 'value',
          min: left[0],
          max: left[1],
          axisLabel: { color: '#a9abae', fontSize: 10, formatter: (v: number) => `${v}%` },
          splitLine: { show: false },
        },
        {
          type: 'value',
          min: right[0],
          max: right[1],
          axisLabel: { color: '#a9abae', fontSize: 10, formatter: (v: number) => `${v}%` },
          splitLine: { show: false },
        },
      ],
      series: [
        {
          name: names.rate,
          type: 'line',
          data: green,
          showSymbol: false,
          connectNulls: false,
          lineStyle: { width: 2, color: '#1BD289' },
          itemStyle: { color: '#1BD289' },
          markLine: { silent: true, symbol: 'none', lineStyle: { type: 'dashed', color: '#ffffff20' }, data: [{ yAxis: 0 }] },
          markArea: {
            silent: true,
            data: [
              [{ yAxis: 0, itemStyle: { color: 'rgba(27,210,137,0.08)' } }, { yAxis: left[1] }],
              [{ yAxis: left[0], itemStyle: { color: 'rgba(255,56,79,0.08)' } }, { yAxis: 0 }],
            ],
          },
        },
        {
          name: names.rate,
          type: 'line',
          data: red,
          showSymbol: false,
          connectNulls: false,
          lineStyle: { width: 2, color: '#FF384F' },
          itemStyle: { color: '#FF384F' },
        },
        ...(est.length
          ? [
              {
                name: names.estimated,
                type: 'line',
                data: est.map((p) => [p.time, p.rate]),
                showSymbol: false,
                lineStyle: { width: 2, color: '#5e85ff' },
                itemStyle: { color: '#5e85ff' },
                markLine: { silent: true, symbol: 'none', lineStyle: { type: 'dashed', color: '#737478' }, data: [{ xAxis: est[0].time }] },
              },
            ]
          : []),
        {
          name: names.cumulative,
          type: 'line',
          yAxisIndex: 1,
          smooth: true,
          data: all.map((p, i) => [p.time, sums[i]]),
          showSymbol: false,
          lineStyle: { width: 1, color: '#a9abae' },
          itemStyle: { color: '#a9abae' },
        },
      ],
    };
  }, [history, estimates, legend, t, formatDate, timeline]);
  const ref = useChartTooltip(option, {
    onLegendSelectChanged: (selected) => {
      const names = { rate: t('funding_rate'), estimated: t('estimated_funding_rate'), cumulative: t('funding_rate_cumulative') };
      onLegend({
        rate: selected[names.rate] ?? legend.rate,
        estimated: selected[names.estimated] ?? legend.estimated,
        cumulative: selected[names.cumulative] ?? legend.cumulative,
      });
    },
  });
  return <div className="qt-funding-chart" ref={ref} data-testid="funding-chart" />;
}

function FundingRateSummary() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const stats = useMarketStats(market);
  const countdown = useCountdownText<HTMLSpanElement>(() => countdownText(getFundingCountdown(getClockDrift())));
  const r = stats?.current_funding_rate === undefined ? null : Number(stats.current_funding_rate);
  const scaled = (hours: number) => (r === null || !Number.isFinite(r) ? '-' : pct4(r * hours));
  return (
    <div className="qt-card" data-testid="funding-summary">
      <div className="qt-card-title">{t('real_time_funding_rate')}</div>
      <div className="qt-card-figure">{scaled(1)}</div>
      <dl>
        <dt title={t('funding_rate_explanation')}>{t('interval')}</dt>
        <dd>1h</dd>
        <dt title={t('next_funding_explanation')}>{t('next_funding_countdown')}</dt>
        <dd>
          <span ref={countdown} />
        </dd>
        <dt>{t('weekly_funding_rate')}</dt>
        <dd>{scaled(24 * 7)}</dd>
        <dt>{t('monthly_funding_rate')}</dt>
        <dd>{scaled(24 * 30)}</dd>
        <dt>{t('yearly_funding_rate')}</dt>
        <dd>{scaled(24 * 365)}</dd>
      </dl>
    </div>
  );
}

function ContractRollPanel({
  display,
  marketId,
  priceDecimals,
  showEstimated,
  onShowEstimatedChange,
}: {
  display: RollDisplay;
  marketId: number;
  priceDecimals: number;
  showEstimated: boolean;
  onShowEstimatedChange: (v: boolean) => void;
}) {
  const { t } = useTranslation();
  const [modalOpen, setModalOpen] = useState(false);
  const next = useCountdownText<HTMLSpanElement>(() => rollCountdownText(display.nextRollTimestampMs, Date.now() - getClockDrift()));
  const est = display.estFundingFeeForNextStep;
  const delta = display.estIndexDelta;
  const tone = (v: number | null | undefined) => (v == null || v === 0 ? 'q-fg-tertiary' : v > 0 ? 'q-fg-success' : 'q-fg-danger');
  return (
    <div className="qt-card" data-testid="contract-roll">
      <div className="qt-card-title">{t('contract_roll_in_progress')}</div>
      <div>
        {t('next_roll')}: <span ref={next} />
      </div>
      <RollStepBar steps={display.steps} />
      <div>
        {t('est_funding_rate_for_next_hour')}: <span className={tone(est)}>{est === undefined ? '-' : signed4(est)}</span>
      </div>
      <div>
        {t('est_index_delta')}
        {display.nextContractSymbol && (
          <button
            type="button"
            className="qt-link-button"
            data-testid="rolling-fundings-open"
            onClick={() => {
              analytics.track('Rolling Fundings Modal Opened', {
                market_id: marketId,
                symbol: display.marketSymbol,
                current_step: display.currentStep,
                total_steps: display.totalSteps,
              });
              setModalOpen(true);
            }}
          >
            {t('est_index_delta_pair_short', { next: display.nextContractSymbol, current: display.currentContractSymbol })}
          </button>
        )}
        : <span className={tone(delta)}>{delta == null ? '-' : `${delta > 0 ? '+' : ''}${delta.toFixed(priceDecimals)}`}</span>
        <RollingFundingsModal open={modalOpen} onOpenChange={setModalOpen} displayData={display} priceDecimals={priceDecimals} />
      </div>
      <label>
        <input
          type="checkbox"
          checked={showEstimated}
          onChange={(e) => {
            onShowEstimatedChange(e.target.checked);
            analytics.track('Estimated Funding Rates In Chart Toggled', {
              value: e.target.checked,
              market_id: marketId,
              symbol: display.marketSymbol,
            });
          }}
        />{' '}
        {t('show_estimated_funding_rates_in_chart')}
      </label>
    </div>
  );
}

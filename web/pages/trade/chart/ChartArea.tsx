import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { initialSections, isChartSection, selectSection, type ChartSection, type SectionState } from './chartSections';
import { DepthChart } from './DepthChart';
import { FundingPanel } from './FundingPanel';
import { MarketDetailsPanel } from './MarketDetailsPanel';

export function useChartSections() {
  const [state, setState] = useState<SectionState>(() => initialSections(useLayoutStore.getState().layoutPreferences.chartProvider));
  const current = useRef(state);
  current.current = state;
  const select = useCallback((s: ChartSection) => {
    const { state: next, provider } = selectSection(current.current, s);
    current.current = next;
    setState(next);
    if (provider) useLayoutStore.getState().setLayoutPreference('chartProvider', provider);
  }, []);
  return [state, select] as const;
}

export function ChartToolbar({ active, onSelect }: { active: ChartSection; onSelect: (s: ChartSection) => void }) {
  const { t } = useTranslation();
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  const tabs: ChartSection[] = isSpot ? ['price', 'details'] : ['price', 'funding', 'details'];
  const onChart = isChartSection(active);
  return (
    <div className="qt-chart-toolbar" data-testid="chart-toolbar">
      <div role="tablist" className="qt-tabs">
        {tabs.map((s) => (
          <button key={s} role="tab" type="button" aria-selected={s === 'price' ? onChart : active === s} onClick={() => onSelect(s)}>
            {t(s)}
          </button>
        ))}
      </div>
      {onChart && (
        <div className="qt-chart-views">
          {(
            [
              ['price', 'TradingView'],
              ['kline', 'Original'],
              ['depth', 'Depth'],
            ] as const
          ).map(([s, label]) => (
            <button key={s} type="button" aria-pressed={active === s} onClick={() => onSelect(s)}>
              {label}
            </button>
          ))}
          <button type="button" disabled title={active === 'depth' ? t('fullscreen_not_available') : undefined} aria-label="fullscreen">
            ⛶
          </button>
        </div>
      )}
    </div>
  );
}

/** The chart item: candle charts, depth, funding and details. */
export function ChartArea() {
  const { t } = useTranslation();
  const { isPlaceholder, isSpot } = useCurrentMarket();
  const [{ active }, select] = useChartSections();
  const leaveFunding = active === 'funding' && isSpot;
  useEffect(() => {
    if (leaveFunding) select('price');
  }, [leaveFunding, select]);

  if (isPlaceholder) {
    return (
      <div className="qt-chart-area qt-empty-chart" data-testid="chart-area">
        {t('coming_soon')}
      </div>
    );
  }
  if (leaveFunding) return null;
  // The candle charts arrive with their own feature; until then the chart sections show the depth chart.
  return (
    <div className="qt-chart-area" data-testid="chart-area" data-section={active}>
      <ChartToolbar active={active} onSelect={select} />
      <div className="qt-chart-body">
        {isChartSection(active) && <DepthChart />}
        {active === 'funding' && <FundingPanel />}
        {active === 'details' && <MarketDetailsPanel />}
      </div>
    </div>
  );
}

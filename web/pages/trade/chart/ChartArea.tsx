import { Suspense, useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { ChartPanel } from '../tvchart/ChartPanel';
import { ChartToolbar } from '../tvchart/toolbar/ChartToolbar';
import { initialSections, selectSection, type ChartSection, type SectionState } from './chartSections';
import { DepthChart, FundingPanel, KlineChart } from './lazyCharts';
import { MarketDetailsPanel } from './MarketDetailsPanel';
import { useAppStore } from '../../../core/store';
import { ExchangeUnreachableNote } from '../../../app/ui/Pending';

function useChartSections() {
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

/** The chart item: candle charts, depth, funding and details. */
export function ChartArea() {
  const { t } = useTranslation();
  const { isPlaceholder, isSpot } = useCurrentMarket();
  const [{ active }, select] = useChartSections();
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  // over the candles, which stay mounted so that they fill in once the exchange answers again
  const unreachableNote = unreachable && (
    <div className="qt-chart-unreachable">
      <ExchangeUnreachableNote />
    </div>
  );
  const leaveFunding = active === 'funding' && isSpot;
  useEffect(() => {
    if (leaveFunding) select('price');
  }, [leaveFunding, select]);

  if (isPlaceholder) {
    return (
      <div className="qt-chart-area qt-empty-chart" data-testid="chart-area">
        <img className="qt-empty-chart-picture" src="/empty-chart.svg" alt="" aria-hidden="true" />
        <span className="qt-empty-chart-note">{t('coming_soon')}</span>
      </div>
    );
  }
  if (leaveFunding) return null;
  if (active === 'price') {
    return (
      <div className="qt-chart-area" data-testid="chart-area" data-section={active}>
        <ChartPanel activeSection={active} onSelectSection={select} />
        {unreachableNote}
      </div>
    );
  }
  if (active === 'kline') {
    return (
      <div className="qt-chart-area" data-testid="chart-area" data-section={active}>
        <Suspense fallback={null}>
          <KlineChart onSelectSection={select} />
        </Suspense>
        {unreachableNote}
      </div>
    );
  }
  return (
    <div className="qt-chart-area" data-testid="chart-area" data-section={active}>
      <ChartToolbar active={active} onSelect={select} />
      <div className="qt-chart-body">
        <Suspense fallback={null}>
          {active === 'depth' && <DepthChart />}
          {active === 'funding' && <FundingPanel />}
        </Suspense>
        {active === 'details' && <MarketDetailsPanel />}
      </div>
    </div>
  );
}

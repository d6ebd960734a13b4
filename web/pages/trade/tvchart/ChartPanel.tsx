// The main chart's section: toolbar, widget and the hooks that keep it in step with the trade page.
import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { useAppStore } from '../../../core/store';
import type { ChartWidget } from '../../../charting_library/types';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import type { ChartSection } from '../chart/chartSections';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { ChartToolbar } from './toolbar/ChartToolbar';
import { useChartToggles } from './useChartToggles';
import { useBarReload, useChartSymbolSync, useResolutionAndTypeSync } from './useChartSync';
import { useCandleFeed } from '../../../stream/connection/useFeeds';
import { useChartWidget } from './useChartWidget';
import { useMarksRefresh } from './useMarksRefresh';
import { useChartLines } from './lines/useChartLines';
import { useSlTpDragHandles } from './lines/useSlTpDragHandles';
import { TvQuickOrders } from '../quickOrder/TvQuickOrders';
import './tvchart.css';

export function ChartPanel({
  activeSection = 'price',
  onSelectSection,
}: {
  activeSection?: ChartSection;
  onSelectSection?: (s: ChartSection) => void;
}) {
  const [widget, setWidget] = useState<ChartWidget | null>(null);
  const navigate = useNavigateToMarket();
  const symbol = useAppStore((s) => selectCurrentMarket(s)?.symbol);
  const toggles = useChartToggles();
  useChartWidget(setWidget, navigate);
  useChartSymbolSync(symbol, widget);
  useMarksRefresh(toggles.showBuySellMarks, widget);
  useCandleFeed(widget !== null);
  useResolutionAndTypeSync(widget);
  useBarReload(widget);
  useChartLines(widget, toggles);
  useSlTpDragHandles(widget);
  return (
    <div id="tv-chart-container" className="qt-tv-column">
      <ChartToolbar active={activeSection} onSelect={(s) => onSelectSection?.(s)} widget={widget} />
      <BaseTvChart widget={widget} />
    </div>
  );
}

function BaseTvChart({ widget }: { widget: ChartWidget | null }) {
  const [loaded, setLoaded] = useState(false);
  useEffect(() => {
    if (!widget) return;
    let stop = () => {};
    widget.onChartReady(() => {
      try {
        const chart = widget.activeChart();
        // The chart is drawn by now: reveal it at once, not after whatever renders are queued.
        const done = () => flushSync(() => setLoaded(true));
        if (chart.dataReady()) done();
        chart.onDataLoaded().subscribe(null, done);
        stop = () => chart.onDataLoaded().unsubscribe(null, done);
      } catch {
        setLoaded(true);
      }
    });
    return () => stop();
  }, [widget]);
  return (
    <div className="qt-tv-body">
      {!loaded && <FullScreenLoader className="qt-tv-loader" />}
      {loaded && widget && <TvQuickOrders widget={widget} />}
      <div id="tv-price-chart" className="qt-tv-chart" data-loaded={loaded} style={{ visibility: loaded ? 'visible' : 'hidden' }} />
    </div>
  );
}

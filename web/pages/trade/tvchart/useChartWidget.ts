// Builds the main chart's widget once per mount and wires its saved state and events.
import { useEffect, useRef } from 'react';
import { openMarketSelector } from '../../../app/layout/hotkeys';
import { useMarketSymbolKey } from '../../../app/routes/marketSymbolKey';
import { fromRouteSymbol } from '../../../trading/presentation';
import { useAppStore } from '../../../core/store';
import { readLastSymbol, writeLastChartIndex, writeLastSymbolForFirstChart } from '../../../core/storage/accessors';
import type { ChartWidget, LayoutType } from '../../../charting_library/types';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { selectChartMarketBySymbol } from './chartSelectors';
import { readChartSettings, writeChartSettings } from './chartStorage';
import { createChartDatafeed } from './datafeed';
import { chartStartSymbol } from './firstBars';
import { guarded } from './guard';
import { createKitWidget } from './kitLoader';
import { pageLastBars } from './lastBars';
import { chartWidgetOptions } from './widgetOptions';

/** The first chart's symbol, the current market's, the last one stored, else the default market's. */
function startSymbol(defaultSymbol: string): string {
  return chartStartSymbol(selectCurrentMarket(useAppStore.getState())?.symbol) ?? readLastSymbol()?.replace('_', '/') ?? defaultSymbol;
}

export function useChartWidget(setWidget: (w: ChartWidget | null) => void, navigate: (m: { symbol: string; market_id: number }) => void) {
  // Read at construction only; the widget is built once per mount.
  const marketKey = useRef('');
  marketKey.current = fromRouteSymbol(useMarketSymbolKey());
  useEffect(() => {
    let widget: ChartWidget | null = null;
    let disposed = false;
    const container = document.getElementById('tv-price-chart');
    const onKey = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k') {
        e.preventDefault();
        e.stopPropagation();
        openMarketSelector();
      }
    };
    const goTo = (symbol: string) => {
      const m = selectChartMarketBySymbol(useAppStore.getState(), symbol);
      if (m) navigate(m);
    };
    const onSymbol = () => widget && guarded('Failed to follow chart symbol:', () => goTo(widget!.activeChart().symbol()));

    void createKitWidget(() =>
      chartWidgetOptions({
        symbol: startSymbol(marketKey.current),
        interval: String(useAppStore.getState().preferences.candlestickResolution ?? '5'),
        savedData: readChartSettings(),
        datafeed: createChartDatafeed(useAppStore, pageLastBars),
        viewport: { width: window.innerWidth, height: window.innerHeight },
        hostname: window.location.hostname,
        quickLimitOrder: () => useLayoutStore.getState().layoutPreferences.showQuickLimitOrder !== false,
      }),
    ).then((w) => {
      if (disposed) {
        w.remove();
        return;
      }
      widget = w;
      setWidget(w);
      w.onChartReady(() => {
        if (disposed) return;
        // The stand-in draws into the page itself; the key handler sits on its container.
        container?.addEventListener('keydown', onKey, true);
        const layout = useLayoutStore.getState().layoutPreferences.chartLayout;
        if (layout) guarded('Failed to apply saved layout:', () => w.setLayout(layout as LayoutType));
        w.subscribe('onAutoSaveNeeded', () =>
          w.save((state) => {
            writeChartSettings(state);
            // The chart widget's saved state is untyped; the layout is read if present.
            const l = (state as { layout?: string }).layout;
            if (l) useLayoutStore.getState().setLayoutPreference('chartLayout', l);
          }),
        );
        w.subscribe('activeChartChanged', (index) => {
          writeLastChartIndex(String(index));
          guarded('Failed to store first chart symbol:', () => writeLastSymbolForFirstChart(w.chart(0).symbol()));
          guarded('Failed to follow active chart:', () => goTo(w.activeChart().symbol()));
          for (let i = 0; i < w.chartsCount(); i++)
            guarded('Failed to move symbol handler:', () => w.chart(i).onSymbolChanged().unsubscribe(null, onSymbol));
          guarded('Failed to move symbol handler:', () => w.activeChart().onSymbolChanged().subscribe(null, onSymbol));
        });
        guarded('Failed to add symbol handler:', () => w.activeChart().onSymbolChanged().subscribe(null, onSymbol));
      });
    });
    return () => {
      disposed = true;
      container?.removeEventListener('keydown', onKey, true);
      widget?.remove();
      setWidget(null);
    };
  }, [setWidget, navigate]);
}

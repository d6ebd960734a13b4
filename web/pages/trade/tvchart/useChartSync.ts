// Keeps the main chart and the trade page in step: market, resolution, chart type, price source.
import { useEffect, useRef } from 'react';
import { useAppStore } from '../../../core/store';
import { readLastChartIndex } from '../../../core/storage/accessors';
import type { ChartWidget } from '../../../charting_library/types';
import { useStreamStore } from '../../../stream';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import { guarded } from './guard';

const whenReady = (widget: ChartWidget | null, run: (w: ChartWidget) => void) => {
  if (widget) widget.onChartReady(() => run(widget));
};

export function useChartSymbolSync(symbol: string | undefined, widget: ChartWidget | null) {
  useEffect(() => {
    whenReady(widget, (w) =>
      guarded('Failed to sync TV symbol:', () => {
        const stored = Number(readLastChartIndex());
        if (readLastChartIndex() !== null && Number.isInteger(stored) && stored !== w.activeChartIndex() && stored < w.chartsCount())
          w.setActiveChart(stored);
        if (symbol && w.activeChart().symbol() !== symbol)
          w.setSymbol(symbol, String(useAppStore.getState().preferences.candlestickResolution), () => {});
      }),
    );
  }, [symbol, widget]);
}

export function useResolutionAndTypeSync(widget: ChartWidget | null) {
  const resolution = useAppStore((s) => String(s.preferences.candlestickResolution));
  const [chartType] = useLayoutPreference('chartType');
  useEffect(() => {
    whenReady(widget, (w) =>
      guarded('Failed to sync TV resolution:', () => {
        if (w.activeChart().resolution() !== resolution) void w.activeChart().setResolution(resolution);
      }),
    );
  }, [resolution, widget]);
  useEffect(() => {
    whenReady(widget, (w) =>
      guarded('Failed to sync TV chart type:', () => {
        if (w.activeChart().chartType() !== chartType) w.activeChart().setChartType(chartType);
      }),
    );
  }, [chartType, widget]);
}

/** Every chart drops and reloads its bars when the price source changes or the stream comes back. */
export function useBarReload(widget: ChartWidget | null) {
  const raw = useAppStore((s) => Boolean(s.preferences.showRawPrices));
  const mark = useAppStore((s) => Boolean(s.preferences.showMarkPriceCandles));
  const session = useStreamStore((s) => s.wsSessionId);
  const seen = useRef({ raw, mark, session });
  useEffect(() => {
    const before = seen.current;
    const reconnected = before.session !== undefined && session !== undefined && session !== before.session;
    const changed = before.raw !== raw || before.mark !== mark || reconnected;
    seen.current = { raw, mark, session: session ?? before.session };
    if (!changed) return;
    whenReady(widget, (w) =>
      guarded('Failed to reload chart data:', () => {
        w.resetCache();
        for (let i = 0; i < w.chartsCount(); i++) w.chart(i).resetData();
      }),
    );
  }, [raw, mark, session, widget]);
}

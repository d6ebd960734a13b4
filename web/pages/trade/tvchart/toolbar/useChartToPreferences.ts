// The active chart's own resolution and type changes flow back into the preferences.
import { useEffect } from 'react';
import { useAppStore } from '../../../../core/store';
import type { ChartWidget } from '../../../../charting_library/types';
import { useLayoutStore } from '../../../../core/preferences/layout/layoutStore';
import { guarded } from '../guard';
import { candlePeriodOf } from './toolbarModel';

export function useChartToPreferences(widget: ChartWidget | null) {
  useEffect(() => {
    if (!widget) return;
    let stop = () => {};
    const onInterval = (r: string) => {
      const s = useAppStore.getState();
      if (candlePeriodOf(r) !== candlePeriodOf(String(s.preferences.candlestickResolution))) s.setPreference('candlestickResolution', r);
    };
    const onType = (t: number) => useLayoutStore.getState().setLayoutPreference('chartType', t);
    const attach = () => {
      stop();
      guarded('Failed to follow chart settings:', () => {
        const chart = widget.activeChart();
        onInterval(chart.resolution());
        chart.onIntervalChanged().subscribe(null, onInterval);
        chart.onChartTypeChanged().subscribe(null, onType);
        stop = () => {
          chart.onIntervalChanged().unsubscribe(null, onInterval);
          chart.onChartTypeChanged().unsubscribe(null, onType);
        };
      });
    };
    widget.onChartReady(() => {
      attach();
      widget.subscribe('activeChartChanged', attach);
    });
    return () => {
      stop();
      guarded('Failed to stop following chart settings:', () => widget.unsubscribe('activeChartChanged', attach));
    };
  }, [widget]);
}

// Fill marks follow the marks toggle, the widget and whether the account exists.
import { useEffect } from 'react';
import { useAppStore } from '../../../core/store';
import type { ChartWidget } from '../../../charting_library/types';

export function useMarksRefresh(showMarks: boolean, widget: ChartWidget | null) {
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  useEffect(() => {
    widget?.onChartReady(() => {
      try {
        if (showMarks && exists) widget.activeChart().refreshMarks();
        else widget.activeChart().clearMarks();
      } catch (error) {
        console.error('Failed to refresh marks:', error);
      }
    });
  }, [showMarks, widget, exists]);
}

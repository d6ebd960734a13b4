// The chart's line and mark switches as one record.
import { useAppStore } from '../../../core/store';
import { useShallow } from 'zustand/react/shallow';

export function useChartToggles() {
  return useAppStore(
    useShallow((s) => ({
      showBuySellMarks: s.preferences.showBuySellMarks !== false,
      showOrderLines: s.preferences.showOrderLines !== false,
      showPositionLine: s.preferences.showPositionLine !== false,
      showLiquidationLine: s.preferences.showLiquidationLine !== false,
      showMarkPriceChartLine: Boolean(s.preferences.showMarkPriceChartLine),
    })),
  );
}

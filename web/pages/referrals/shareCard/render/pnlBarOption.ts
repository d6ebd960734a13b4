// The bar chart behind the "pnl-chart" theme: the real bars fill the right half.
import { CARD_COLORS } from './palette';

const TRANSPARENT = 'rgba(0,0,0,0)';

export function buildPnlBarOption(deltas: readonly [number, number][]) {
  const n = deltas.length;
  const t0 = n ? deltas[0][0] : 0;
  const step = n > 1 ? deltas[1][0] - deltas[0][0] : 3600;
  const padding = Array.from({ length: n }, (_, k) => ({ value: [t0 - (n - k) * step, 0], itemStyle: { color: TRANSPARENT } }));
  const bars = deltas.map(([time, value]) => ({
    value: [time, value],
    itemStyle: { color: value >= 0 ? CARD_COLORS.green12 : CARD_COLORS.red12 },
  }));
  const largest = Math.max(0, ...deltas.map(([, v]) => Math.abs(v)));
  return {
    animation: false,
    backgroundColor: 'transparent',
    grid: { left: 0, right: 0, bottom: 0, top: 10 },
    xAxis: { type: 'time', show: false },
    yAxis: { type: 'value', show: false, min: -1.03 * largest, max: 1.03 * largest },
    series: [{ name: 'PnL', type: 'bar', data: [...padding, ...bars] }],
  };
}

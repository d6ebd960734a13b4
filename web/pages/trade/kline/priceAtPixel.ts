import type { Chart } from 'klinecharts';

/** The price under a point of the candle pane; the library answers a list for the list it is given. */
export function priceAtPixel(chart: Chart, x: number, y: number): number | undefined {
  const points = chart.convertFromPixel([{ x, y }], { paneId: 'candle_pane' });
  return Array.isArray(points) ? points[0]?.value : points.value;
}

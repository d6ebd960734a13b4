import { init, type Chart } from 'klinecharts';
import { klineChartStyles } from './klineStyles';

/**
 * A candle chart in `host`. The library gives its surface tab index 1, which puts it ahead of the
 * whole page in the Tab order; 0 keeps it reachable (its arrow and zoom keys) in reading order.
 */
export function initCandleChart(host: HTMLElement): Chart | null {
  const chart = init(host, { styles: klineChartStyles, timezone: 'UTC' });
  host.querySelectorAll<HTMLElement>('[tabindex="1"]').forEach((el) => (el.tabIndex = 0));
  return chart;
}

// Which stream candles reach the kit: only the subscription's market and period, never older than the last bar.
import { shallow } from 'zustand/shallow';
import type { ChartBar } from '../../../stream/candles/chartBar';

export interface LiveBarFilter {
  marketId: number;
  period: string;
}

/**
 * The bars to pass on, in order; `last` is the newest bar already delivered and is advanced as
 * bars pass. A repeat of the newest bar is no news: passing it on would redraw the chart for
 * nothing on every flush.
 */
export function pickLiveBars(candles: readonly ChartBar[], filter: LiveBarFilter, last: ChartBar | undefined): ChartBar[] {
  const out: ChartBar[] = [];
  let newest = last;
  for (const c of candles) {
    if (c.marketId !== filter.marketId || c.resolution !== filter.period) continue;
    if (newest && (c.time < newest.time || shallow(c, newest))) continue;
    newest = c;
    out.push(c);
  }
  return out;
}

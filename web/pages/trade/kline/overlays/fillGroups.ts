// The account's fills on the second chart: one circle per bar and side, sells lowest in their bar.
import { alignToResolution } from '../../../../trading/candles/barAlign';
import type { MarkOrder } from '../../tvchart/fillMarks';

export interface FillGroup {
  id: string;
  /** Bar start, ms. */
  barTime: number;
  sell: boolean;
  stack: number;
  text: string;
}

export interface FillMarket {
  market_id: number;
  symbol: string;
  isSpot: boolean;
  sizeDecimals: number;
  priceDecimals: number;
}

const toMs = (v: unknown) => {
  const n = Number(v);
  return !Number.isFinite(n) ? 0 : n > 1e12 ? n : n * 1000;
};

export function buildFillGroups(
  orders: readonly MarkOrder[],
  market: FillMarket,
  resolution: string,
  barStarts: ReadonlySet<number>,
): FillGroup[] {
  const groups = new Map<string, { barTime: number; sell: boolean; count: number; base: number; quote: number }>();
  for (const o of orders) {
    const base = Number(o.filled_base_amount ?? 0);
    if (!base || o.type === 'twap') continue;
    const barTime = alignToResolution(toMs(o.updated_at), resolution);
    if (!barStarts.has(barTime)) continue;
    const sell = Boolean(o.is_ask);
    const key = `${barTime}_${sell ? 'sell' : 'buy'}`;
    const g = groups.get(key) ?? { barTime, sell, count: 0, base: 0, quote: 0 };
    g.count += 1;
    g.base += base;
    g.quote += Number(o.filled_quote_amount ?? 0);
    groups.set(key, g);
  }
  const sellBars = new Set([...groups.values()].filter((g) => g.sell).map((g) => g.barTime));
  return [...groups.entries()].map(([key, g]) => {
    const side = g.sell ? (market.isSpot ? 'Sell' : 'Short') : market.isSpot ? 'Buy' : 'Long';
    const avg = g.base ? g.quote / g.base : 0;
    return {
      id: `fill-${market.market_id}-${key}`,
      barTime: g.barTime,
      sell: g.sell,
      stack: g.sell ? 0 : sellBars.has(g.barTime) ? 1 : 0,
      text: `${side}  ${g.base.toFixed(market.sizeDecimals)} ${market.symbol} at avg ${avg.toFixed(market.priceDecimals)} (${g.count} ${g.count === 1 ? 'order' : 'orders'})`,
    };
  });
}

// Buy and sell marks: the account's fills grouped per bar and side.
import { colorTokens } from '../../../app/styles/colorTokens';
import { alignToResolution } from '../../../trading/candles/barAlign';

export interface MarkOrder {
  type?: string;
  is_ask?: boolean | number;
  filled_base_amount?: string | number;
  filled_quote_amount?: string | number;
  updated_at?: number | string;
}

export interface MarkMarket {
  symbol: string;
  isSpot: boolean;
  sizeDecimals: number;
  priceDecimals: number;
}

export interface ChartMark {
  id: string;
  time: number;
  color: { background: string; border: string };
  text: string;
  label: 'S' | 'B';
  labelFontColor: string;
  borderWidth: number;
  hoveredBorderWidth: number;
  minSize: number;
}

export type NumberFormat = (value: number, decimals: number) => string;

const toMs = (v: unknown) => {
  const n = Number(v);
  if (!Number.isFinite(n)) return 0;
  return n > 1e12 ? n : n * 1000;
};

const plainFormat: NumberFormat = (v, d) => v.toFixed(d);

export function buildFillMarks(
  orders: readonly MarkOrder[],
  market: MarkMarket,
  resolution: string,
  format: NumberFormat = plainFormat,
): ChartMark[] {
  const groups = new Map<string, { time: number; ask: boolean; count: number; base: number; quote: number }>();
  for (const o of orders) {
    const base = Number(o.filled_base_amount ?? 0);
    if (!base || o.type === 'twap') continue;
    const time = Math.floor(alignToResolution(toMs(o.updated_at), resolution) / 1000);
    const ask = Boolean(o.is_ask);
    const key = `${time}_${ask ? 'ask' : 'bid'}`;
    const g = groups.get(key) ?? { time, ask, count: 0, base: 0, quote: 0 };
    g.count += 1;
    g.base += base;
    g.quote += Number(o.filled_quote_amount ?? 0);
    groups.set(key, g);
  }
  const baseSymbol = market.symbol.split('/')[0];
  return [...groups.entries()].map(([id, g]) => {
    const side = g.ask ? (market.isSpot ? 'Sell' : 'Short') : market.isSpot ? 'Buy' : 'Long';
    const avg = g.base ? g.quote / g.base : 0;
    const shade = g.ask ? 'red' : 'green';
    return {
      id,
      time: g.time,
      color: { background: colorTokens[`${shade}-5`], border: colorTokens[`${shade}-7`] },
      text: `${side} ${format(g.base, market.sizeDecimals)} ${baseSymbol} at avg ${format(avg, market.priceDecimals)} (${g.count} ${g.count > 1 ? 'orders' : 'order'})`,
      label: g.ask ? 'S' : 'B',
      labelFontColor: colorTokens['gray-0'],
      borderWidth: 0,
      hoveredBorderWidth: 0,
      minSize: 14,
    };
  });
}

// Rows of the positions table, from the account's positions and the markets' prices.
import type { Position } from '../../../trading/accountMath';
import type { SideFilter } from '../../../core/store/types';

export interface MarketLike {
  market_id: number;
  symbol: string;
  price_decimals: number;
  size_decimals: number;
}

export interface PositionRow {
  marketId: number;
  market: MarketLike;
  isLong: boolean;
  sizeCoin: number;
  /** None while the market has no mark price: a value of 0 would read as a total loss. */
  sizeUsd: number | null;
  avgEntryPrice: number;
  markPrice: number | null;
  unrealizedPnl: number | null;
  unrealizedPnlPercentage: number | null;
  margin: number | null;
  isolated: boolean;
  funding: number;
  fundingDiscount: number;
}

const num = (v: unknown) => Number(v ?? 0) || 0;

export function buildPositionRows(
  positions: Record<string, Position>,
  markets: Record<string, MarketLike | undefined>,
  markPrices: Record<string, number | undefined>,
  side: SideFilter,
  /** The price profit is taken at where it is not the mark (the mid of real-world-asset markets). */
  pnlPrices: Record<string, number | undefined> = markPrices,
): PositionRow[] {
  const rows: PositionRow[] = [];
  for (const [id, p] of Object.entries(positions)) {
    const size = num(p.position);
    const market = markets[id];
    if (!market || size === 0) continue;
    const sign = p.sign < 0 ? -1 : 1;
    if ((side === 'asks' && sign !== -1) || (side === 'bids' && sign !== 1)) continue;
    const entry = num(p.avg_entry_price);
    const fraction = num(p.initial_margin_fraction) / 10_000;
    const mark = num(markPrices[id]) > 0 ? num(markPrices[id]) : null;
    const at = num(pnlPrices[id]) > 0 ? num(pnlPrices[id]) : null;
    const pnl = at === null ? null : size * (at - entry) * sign;
    const initialMargin = size * entry * fraction;
    const isolated = p.margin_mode === 1;
    rows.push({
      marketId: Number(id),
      market,
      isLong: sign === 1,
      sizeCoin: size,
      sizeUsd: mark === null ? null : size * mark,
      avgEntryPrice: entry,
      markPrice: mark,
      unrealizedPnl: pnl,
      unrealizedPnlPercentage: pnl === null || initialMargin === 0 ? null : (pnl / initialMargin) * 100,
      margin: isolated ? num(p.allocated_margin) : mark === null ? null : size * mark * fraction,
      isolated,
      funding: num(p.total_funding_paid_out),
      fundingDiscount: num(p.total_discount),
    });
  }
  return rows;
}

// The account as it would be after the order in the form.
import { walkOrderBook } from '../orderBook/walk';
import type { BookLevel, BookMarket } from '../orderBook/types';
import { marginRequirement, unrealizedPnl } from './basics';
import { CROSS, ISOLATED, type Position } from './types';

export function computePositionDelta(
  current: Position | null | undefined,
  fraction: number,
  market: { market_id: number; market_type?: string } | null | undefined,
  isShort: boolean,
  size: number,
  price: number,
): Position | null {
  if (!market || market.market_type === 'spot' || !size) return null;
  const marginMode = current?.margin_mode ?? CROSS;
  return {
    market_id: market.market_id,
    sign: isShort ? -1 : 1,
    position: size,
    avg_entry_price: price,
    margin_mode: marginMode,
    initial_margin_fraction: fraction,
    allocated_margin: marginMode === CROSS ? 0 : marginRequirement(size, price, fraction),
    total_funding_paid_out: 0,
    total_discount: 0,
  };
}

export function combinePositions(p: Position, d: Position): Position {
  const n = p.position * p.sign;
  const dn = d.position * d.sign;
  const r = n + dn;
  if (r === 0) return { ...p, position: 0, avg_entry_price: 0, allocated_margin: 0 };
  const sameSign = Math.sign(n) === Math.sign(dn);
  const entry = sameSign
    ? (n * p.avg_entry_price + dn * d.avg_entry_price) / r
    : Math.sign(r) === p.sign
      ? p.avg_entry_price
      : d.avg_entry_price;
  let margin = 0;
  if (p.margin_mode === ISOLATED) {
    if (sameSign) margin = p.allocated_margin + d.allocated_margin;
    else if (d.position < p.position) margin = p.allocated_margin * (1 - d.position / p.position);
    else margin = d.allocated_margin * (1 - p.position / d.position);
  }
  return { ...p, sign: Math.sign(r), position: Math.abs(r), avg_entry_price: entry, allocated_margin: margin };
}

export function mergePosition(
  positions: Readonly<Record<number, Position>>,
  delta: Position | null | undefined,
  marketId: number,
): Record<number, Position> {
  if (!delta) return positions;
  const current = positions[marketId];
  return { ...positions, [marketId]: current && current.position ? combinePositions(current, delta) : delta };
}

/** PnL the order realises against an opposite position. */
export function computeClosingPnl(delta: Position | null | undefined, current: Position | null | undefined): number {
  if (!delta || !current || !current.position || delta.sign === current.sign) return 0;
  return unrealizedPnl({ ...current, position: Math.min(delta.position, current.position) }, delta.avg_entry_price);
}

export function computeEquityAfterOrder(
  crossCollateral: number | null | undefined,
  realisedPnl: number,
  mark: number | null | undefined,
  delta: Position | null | undefined,
  takerFee: number,
  current: Position | null | undefined,
): number | null {
  if (crossCollateral == null || !mark) return null;
  if (!delta) return crossCollateral;
  const fee = takerFee * delta.position * delta.avg_entry_price;
  if (delta.margin_mode !== ISOLATED) return crossCollateral + realisedPnl - fee;
  const opposite = current && current.position && current.sign !== delta.sign ? current : null;
  if (!opposite) return crossCollateral - delta.allocated_margin - fee;
  if (delta.position >= opposite.position) {
    return (
      crossCollateral + realisedPnl + opposite.allocated_margin - delta.allocated_margin * (1 - opposite.position / delta.position) - fee
    );
  }
  const combined = combinePositions(opposite, delta);
  const excess = combined.allocated_margin - marginRequirement(combined.position, mark, combined.initial_margin_fraction);
  return crossCollateral + realisedPnl + opposite.allocated_margin * (delta.position / opposite.position) - Math.max(0, fee - excess);
}

/** The better of the PnL at the estimated price and at the book-walk average. */
export function estimateClosePnl(
  market: BookMarket | null | undefined,
  levels: readonly BookLevel[],
  position: Position | null | undefined,
  estimatedPrice: number,
  size: number,
): number | null {
  if (!market || !position) return null;
  const sized = { ...position, position: size };
  const walked = walkOrderBook(market, size, levels).estPrice;
  return Math.max(unrealizedPnl(sized, estimatedPrice), unrealizedPnl(sized, walked));
}

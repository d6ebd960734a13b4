import { marginRequirement, unrealizedPnl } from './basics';
import { ISOLATED, listOf, priceOf, type ById, type Collection, type PerpMarketRisk, type Position } from './types';

/**
 * Price at which value meets the maintenance requirement. An account already at or
 * below it shows the mark itself; a non-finite or negative result means none.
 */
export function computeLiquidationPrice(
  position: Pick<Position, 'position' | 'sign'>,
  price: number,
  market: Pick<PerpMarketRisk, 'maintenance_margin_fraction'>,
  accountValue: number,
  maintenanceRequirement: number,
): number | null {
  const liq =
    price + (accountValue - maintenanceRequirement) / (position.position * (market.maintenance_margin_fraction / 10_000 - position.sign));
  if (!Number.isFinite(liq) || liq < 0) return null;
  if (position.sign > 0 ? liq >= price : liq <= price) return price;
  return liq;
}

/** Market id to liquidation price; isolated positions stand on their own margin. */
export function computeLiquidationPrices(
  marks: ById<number | null | undefined> | null | undefined,
  markets: ById<PerpMarketRisk> | null | undefined,
  accountValue: number | null | undefined,
  maintenanceRequirement: number | null | undefined,
  positions: Collection<Position> | null | undefined,
): Record<number, number> {
  const out: Record<number, number> = {};
  if (accountValue == null || maintenanceRequirement == null || !positions) return out;
  for (const p of listOf(positions)) {
    const mark = priceOf(marks, p.market_id);
    const market = markets?.[p.market_id];
    if (!p.position || !mark || !market) continue;
    const isolated = p.margin_mode === ISOLATED;
    const value = isolated ? p.allocated_margin + unrealizedPnl(p, mark) : accountValue;
    const requirement = isolated ? marginRequirement(p.position, mark, market.maintenance_margin_fraction) : maintenanceRequirement;
    const liq = computeLiquidationPrice(p, mark, market, value, requirement);
    if (liq !== null) out[p.market_id] = liq;
  }
  return out;
}

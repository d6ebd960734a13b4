// Figures of the modify-margin dialog: the most that can move, the amount the max button fills in,
// and the position's margin, liquidation price and leverage before and after the move.
import { marginRequirement, unrealizedPnl } from '../../../trading/accountMath/basics';
import { computeLiquidationPrice } from '../../../trading/accountMath/liquidation';
import type { Position } from '../../../trading/accountMath/types';

export type MarginDirection = 'add' | 'subtract';

/** 6-decimal USDC units, as the update-margin transaction carries them. */
const USDC_SCALE = 1_000_000;

/** Margin that can leave without going under the initial requirement at entry, loss included. */
export function removableMargin(p: Position, mark: number): number {
  const initial = marginRequirement(p.position, p.avg_entry_price, p.initial_margin_fraction);
  return Math.max(0, p.allocated_margin - initial + Math.min(0, unrealizedPnl(p, mark)));
}

/** 99 % of the maximum, cut (never rounded up) to 2 decimals: written with 5, the last 3 dropped. */
export function maxFill(maximum: number): string {
  if (!(maximum > 0)) return '0.00';
  return (0.99 * maximum).toFixed(5).slice(0, -3);
}

export function toUsdcUnits(amount: string): number {
  const [whole, fraction = ''] = amount.split('.');
  return Number(whole || '0') * USDC_SCALE + Number((fraction + '000000').slice(0, 6));
}

/** Confirm waits for a positive amount no larger than the full maximum. */
export function canConfirmAmount(amount: string, maximum: number): boolean {
  const value = Number(amount);
  return amount.trim() !== '' && Number.isFinite(value) && value > 0 && value <= maximum;
}

export interface MarginSide {
  margin: number;
  liquidationPrice: number | null;
  leverage: number | null;
}

/** Before and after, valued at the mark; liquidation and leverage are none while the value is not positive. */
export function marginPreview(
  p: Position,
  mark: number,
  maintenanceFraction: number,
  amount: number,
  direction: MarginDirection,
): { before: MarginSide; after: MarginSide } {
  const pnl = unrealizedPnl(p, mark);
  const requirement = marginRequirement(p.position, mark, maintenanceFraction);
  const side = (margin: number): MarginSide => {
    const value = margin + pnl;
    const ok = value > 0 && mark > 0;
    return {
      margin,
      liquidationPrice: ok
        ? computeLiquidationPrice(p, mark, { maintenance_margin_fraction: maintenanceFraction }, value, requirement)
        : null,
      leverage: ok ? (p.position * mark) / value : null,
    };
  };
  const moved = Number.isFinite(amount) ? amount : 0;
  return { before: side(p.allocated_margin), after: side(p.allocated_margin + (direction === 'add' ? moved : -moved)) };
}

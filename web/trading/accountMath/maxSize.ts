import { getFeeRates, type FeeTicks } from '../fees/feeTiers';
import { OrderKind } from '../orderModel/enums';
import { floorToDecimals } from '../orderModel/scaledInteger';
import { walkOrderBookByQuote } from '../orderBook/walk';
import type { BookLevel } from '../orderBook/types';
import { marginRequirement } from './basics';
import type { Position } from './types';

export interface MarginWalkInput {
  tierName: string | null | undefined;
  feeTicks?: FeeTicks | null;
  market: { size_decimals: number };
  mark: number;
  levels: readonly BookLevel[];
  fraction: number;
  availableMargin: number;
  isShort: boolean;
}

/**
 * Largest size the margin pays for, walking the taking side with its fees. Null when
 * the book runs out before the margin does.
 */
export function maxSizeWithinMargin(input: MarginWalkInput): number | null {
  const { market, mark: p, levels, fraction: f, isShort } = input;
  const c = getFeeRates(input.tierName, input.feeTicks).taker;
  const leverage = 10_000 / f;
  const b = isShort ? -1 : 1;
  let margin = input.availableMargin;
  let total = 0;
  for (const { price: y, size: s } of levels) {
    const perUnit = p / leverage - b * (p - y) + c * y;
    const affordable = perUnit <= 0 ? Number.POSITIVE_INFINITY : margin / perUnit;
    const take = Math.min(s, affordable);
    total += take;
    margin = margin - marginRequirement(take, p, f) + take * b * (p - y) - take * c * y;
    if (take === affordable) return floorToDecimals(total, market.size_decimals);
  }
  return null;
}

function closableSize(position: Position | null | undefined, isShort: boolean): number {
  if (!position || !position.position) return 0;
  return position.sign > 0 === isShort ? position.position : 0;
}

const STOP_OR_TWAP: readonly OrderKind[] = [
  OrderKind.StopLoss,
  OrderKind.StopLossLimit,
  OrderKind.TakeProfit,
  OrderKind.TakeProfitLimit,
  OrderKind.Twap,
];

export interface OrderMaxSizeInput extends Omit<MarginWalkInput, 'availableMargin' | 'mark'> {
  mark: number | null | undefined;
  reduceOnly: boolean;
  takingSideSize: number;
  position: Position | null | undefined;
  kind: OrderKind;
  /** Available margin for market orders. */
  marketMargin: number | null | undefined;
  /** Available margin for limit orders, in base units. */
  limitBase: number | null | undefined;
}

/** Maximum of the perpetual order slider. */
export function computeOrderMaxSize(input: OrderMaxSizeInput): number {
  const { marketMargin, limitBase, mark, kind, isShort, position } = input;
  if (marketMargin == null || limitBase == null || !mark) return 0;
  if (input.reduceOnly) return closableSize(position, isShort);
  if (STOP_OR_TWAP.includes(kind)) return limitBase * 0.99;
  const x = maxSizeWithinMargin({ ...input, mark, availableMargin: marketMargin });
  if (kind === OrderKind.Market) return x === null ? input.takingSideSize : Math.max(closableSize(position, isShort), x * 0.99);
  if (x === null) return limitBase * 0.99;
  return isShort ? Math.min(x, limitBase) * 0.99 : limitBase * 0.99;
}

export interface SpotMaxInput {
  market: { size_decimals: number; price_decimals: number };
  takingSideSize: number;
  levels: readonly BookLevel[];
  kind: OrderKind;
  isShort: boolean;
  /** Base units for a sell, quote units for a buy. */
  marketAmount: number | null | undefined;
  limitAmount: number | null | undefined;
  /** Price a buy's quote amount is converted at. */
  price: number;
  allowFullAmount: boolean;
}

const RESTING_KINDS: readonly OrderKind[] = [OrderKind.Limit, OrderKind.Scale, OrderKind.Twap];

/** Maximum of the spot order slider, in base units. */
export function computeMaxAmountForKind(input: SpotMaxInput): number {
  const { marketAmount, limitAmount, kind, isShort, takingSideSize } = input;
  if (marketAmount == null || limitAmount == null) return 0;
  if (isShort) {
    if (kind === OrderKind.Market) return Math.min(marketAmount, takingSideSize);
    return RESTING_KINDS.includes(kind) ? limitAmount : 0;
  }
  if (kind === OrderKind.Market) {
    const bought = walkOrderBookByQuote(input.market, marketAmount, input.levels).filledBaseAmount;
    return bought === takingSideSize ? bought : bought * 0.995;
  }
  if (!RESTING_KINDS.includes(kind) || !input.price) return 0;
  const base = limitAmount / input.price;
  return input.allowFullAmount ? base : base * 0.995;
}

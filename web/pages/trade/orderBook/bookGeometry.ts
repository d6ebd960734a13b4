// Sizes and figures of the order book view that do not depend on React.
import { trailingZeros } from '../../../core/selectors/marketSelectors';
import { formatUpTo } from '../../../core/format/numberFormat';

export type BookSide = 'all' | 'asks' | 'bids';

const BOOK_HEADER_PX = 32;
const BOOK_SPREAD_PX = 22;
const BOOK_RATIO_PX = 40;
const BOOK_ROW_PITCH_PX = 22;
export const MOBILE_LEVELS = 13;
export const INITIAL_LEVELS = 12;

/** Levels per side that fit a desktop box of the given content height; never fewer than one. */
export function levelsForHeight(height: number, side: BookSide, ratioBar: boolean): number {
  const all = side === 'all';
  const fixed = BOOK_HEADER_PX + (all ? BOOK_SPREAD_PX : 0) + (all && ratioBar ? BOOK_RATIO_PX : 0);
  const sides = all ? 2 : 1;
  return Math.max(1, Math.floor((height - fixed) / BOOK_ROW_PITCH_PX / sides));
}

/** Shimmer rows while the book loads. */
export const skeletonRowsForHeight = (height: number): number => Math.ceil(height / 25) + 1;

/** Bid share in whole percent of the two sides' totals; even when both are empty. */
export function bidAskShares(bidsTotalBase: number, asksTotalBase: number): { bid: number; ask: number } {
  const sum = bidsTotalBase + asksTotalBase;
  const bid = sum > 0 ? Math.round((bidsTotalBase / sum) * 100) : 50;
  return { bid, ask: 100 - bid };
}

/**
 * How far (in ch) the spread value is indented so that it lines up under the price column.
 * Market 1 is one character narrower in its price column.
 */
export function spreadIndentCh(opts: { grouping: number; priceDecimals: number; marketId: number; bestPrice: number }): number {
  const a = Math.min(trailingZeros(opts.grouping), opts.priceDecimals);
  const p = opts.marketId === 1 ? 1 : 0;
  const b = a === opts.priceDecimals ? 1 : 0;
  const n = String(Math.trunc(Math.abs(opts.bestPrice))).length;
  return Math.max(0, n + Math.floor(n / 3) - 1 - a - p - b) / 2;
}

export const GROUPING_MULTIPLIERS = [1, 10, 100, 1000, 10000] as const;

/** The step a multiplier stands for, in en-US digits with at most the market's decimals. */
export function groupingLabel(multiplier: number, priceDecimals: number): string {
  return formatUpTo(multiplier / 10 ** priceDecimals, priceDecimals);
}

/** Prices not present in the previous rows of a list; nothing on a list's first rows. */
export function freshPrices(previous: ReadonlySet<number> | null, prices: readonly number[]): Set<number> {
  const out = new Set<number>();
  if (!previous) return out;
  for (const p of prices) if (!previous.has(p)) out.add(p);
  return out;
}

/** |price - reference| / reference as a percent. */
export const distanceFromMid = (price: number, reference: number): number =>
  reference > 0 ? (Math.abs(price - reference) / reference) * 100 : 0;

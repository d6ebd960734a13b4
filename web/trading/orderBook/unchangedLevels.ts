import type { GroupedBook, GroupedLevel } from './grouping';

/** Rows are built by one function, so they carry the same fields. */
function sameLevel(a: GroupedLevel, b: GroupedLevel): boolean {
  for (const k in a) if (a[k as keyof GroupedLevel] !== b[k as keyof GroupedLevel]) return false;
  return true;
}

function keepSide(previous: readonly GroupedLevel[], next: GroupedLevel[]): GroupedLevel[] {
  const byPrice = new Map<number, GroupedLevel>();
  for (const row of previous) byPrice.set(row.price, row);
  let whole = previous.length === next.length;
  const kept = next.map((row, i) => {
    const old = byPrice.get(row.price);
    if (old === undefined || !sameLevel(old, row)) {
      whole = false;
      return row;
    }
    if (previous[i] !== old) whole = false;
    return old;
  });
  return whole ? (previous as GroupedLevel[]) : kept;
}

/**
 * The next grouped book with every row that equals a row of the previous one, field for field,
 * replaced by that previous row; a side with no change is the previous side and a book with
 * none the previous book. The stream rebuilds the book on every flush, and what the screens
 * hold on to by reference stays put where the level did not move.
 */
export function keepUnchangedLevels(previous: GroupedBook | undefined, next: GroupedBook): GroupedBook {
  if (!previous) return next;
  const asks = keepSide(previous.asks, next.asks);
  const bids = keepSide(previous.bids, next.bids);
  // The larger side's totals follow from the sides, so two equal sides mean equal totals.
  return asks === previous.asks && bids === previous.bids ? previous : { ...next, asks, bids };
}

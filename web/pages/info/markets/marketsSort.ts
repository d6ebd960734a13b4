// The markets page's order: the selector's favourite-first sorting plus the earnings-date column.
import { sortSelectorRows, type SortableRow, type SortChoice } from '../../../app/markets/sortRows';

export interface EarningsRow extends SortableRow {
  earningsDate: Date | null;
}

/** Rows without a date go last in both directions; ascending puts the sooner report first. */
function compareEarnings(a: Date | null, b: Date | null, desc: boolean): number {
  if (!a || !b) return a === b ? 0 : a ? -1 : 1;
  return (desc ? -1 : 1) * (a.getTime() - b.getTime());
}

export function sortMarketRows<R extends EarningsRow>(rows: readonly R[], column: SortChoice | null, bySearchRank: boolean): R[] {
  if (bySearchRank || column?.id !== 'earningsDate') return sortSelectorRows(rows, column, bySearchRank);
  return [...rows].sort(
    (a, b) => Number(b.isFavorite) - Number(a.isFavorite) || compareEarnings(a.earningsDate, b.earningsDate, column.desc),
  );
}

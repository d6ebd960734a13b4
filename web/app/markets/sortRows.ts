// Order of the selector's table: favourites first, then the search rank or the column the user picked.

export type SortKey =
  | 'symbol'
  | 'lastTradePrice'
  | 'dailyPriceChange'
  | 'dailyQuoteVolume'
  | 'openInterest'
  | 'currentFundingRate'
  | 'markPrice'
  | 'indexPrice';

export interface SortableRow {
  symbol: string;
  isFavorite: boolean;
  searchRank?: number;
  values: Partial<Record<SortKey, number | null>>;
}

export interface SortChoice {
  id: string;
  desc: boolean;
}

// Missing values of these always go last, and their ties fall back to the 24 h volume.
const MISSING_LAST = new Set<SortKey>(['currentFundingRate', 'openInterest', 'markPrice']);
const collator = new Intl.Collator('en', { numeric: true, sensitivity: 'base' });

/** The one column the user picked, out of a stored sorting that also lists favourites. */
export const pickedColumn = (sorting: readonly SortChoice[]): SortChoice | null => sorting.find((s) => s.id !== 'favorite') ?? null;

function compareBy(key: SortKey, desc: boolean) {
  return (a: SortableRow, b: SortableRow): number => {
    if (key === 'symbol') return (desc ? -1 : 1) * collator.compare(a.symbol, b.symbol);
    const x = a.values[key] ?? null;
    const y = b.values[key] ?? null;
    if (MISSING_LAST.has(key)) {
      if (x === null || y === null) return x === y ? 0 : x === null ? 1 : -1;
      const d = (desc ? -1 : 1) * (x - y);
      return d !== 0 ? d : (b.values.dailyQuoteVolume ?? -Infinity) - (a.values.dailyQuoteVolume ?? -Infinity);
    }
    const d = (x ?? -Infinity) - (y ?? -Infinity);
    return (desc ? -1 : 1) * (Number.isNaN(d) ? 0 : d);
  };
}

export function sortSelectorRows<R extends SortableRow>(rows: readonly R[], column: SortChoice | null, bySearchRank: boolean): R[] {
  const favFirst = (a: R, b: R) => Number(b.isFavorite) - Number(a.isFavorite);
  const byColumn = column ? compareBy(column.id as SortKey, column.desc) : () => 0;
  return [...rows].sort((a, b) =>
    bySearchRank ? (a.searchRank ?? 0) - (b.searchRank ?? 0) || favFirst(a, b) : favFirst(a, b) || byColumn(a, b),
  );
}

/** A header click: the same column flips its direction, another column starts descending. */
export function nextSorting(current: SortChoice | null, id: SortKey): SortChoice[] {
  const desc = current?.id === id ? !current.desc : true;
  return [
    { id: 'favorite', desc: false },
    { id, desc },
  ];
}

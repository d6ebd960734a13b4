// Row models for large live tables: rows keyed by id and kept across updates, and a sort that
// places only the rows that changed. The kit's own models build every row anew and re-sort the
// whole list on each change of the data, which at 10,000 live rows costs more than a frame.
import { createRow, getMemoOptions, memo, type Row, type RowModel, type SortingState, type Table } from '@tanstack/react-table';

// What the two models note about a row, kept beside it: the kit's rows carry dozens of fields,
// and a write to each of 10,000 of them on every update costs more than the rest of the update.
class Entry<T> {
  /** The core model's update that last listed the row. */
  listed = 0;
  /** The sort that last placed the row, while it stays in that sort's order. */
  placed = 0;
  constructor(readonly row: Row<T>) {}
}
// The core model hands its entries, in row order, to the sort through its row model.
const ENTRIES = Symbol('entries');
type KeyedRowModel<T> = RowModel<T> & { [ENTRIES]?: Entry<T>[] };

/**
 * Flat rows keyed by the table's `getRowId`: an item that is the same object as before keeps its
 * row (and the row its cached values), so an update builds rows only for the items it changed.
 * A change of columns starts afresh, since a row's cached values belong to the columns that made them.
 */
export function getKeyedCoreRowModel<T>(): (table: Table<T>) => () => RowModel<T> {
  return (table) => {
    let entryOf = new WeakMap<object, Entry<T>>();
    let keptFor: unknown = null;
    let listing = 0;
    return memo(
      () => [table.options.data, table.options.columns],
      (data, columns): KeyedRowModel<T> => {
        if (columns !== keptFor) entryOf = new WeakMap();
        keptFor = columns;
        listing += 1;
        const rows: Row<T>[] = new Array(data.length);
        const entries: Entry<T>[] = new Array(data.length);
        for (let i = 0; i < data.length; i++) {
          const original = data[i] as object;
          let entry = entryOf.get(original);
          if (entry === undefined) {
            entry = new Entry(createRow(table, table._getRowId(data[i], i), data[i], i, 0));
            entryOf.set(original, entry);
          } else entry.row.index = i;
          entry.listed = listing;
          entries[i] = entry;
          rows[i] = entry.row;
        }
        // Built when first asked for (a row lookup by id): the tables here never do on an update.
        let byId: Record<string, Row<T>> | undefined;
        return {
          rows,
          flatRows: rows,
          get rowsById() {
            return (byId ??= Object.fromEntries(rows.map((r) => [r.id, r])));
          },
          [ENTRIES]: entries,
        };
      },
      getMemoOptions(table.options, 'debugTable', 'getKeyedCoreRowModel'),
    );
  };
}

type Compare<T> = (a: Row<T>, b: Row<T>) => number;

/** The kit's order for the sorting entries, with ties broken by row id so they hold still across updates. */
function comparator<T>(table: Table<T>, sorting: SortingState): Compare<T> {
  const entries = sorting.flatMap((s) => {
    const column = table.getColumn(s.id);
    if (!column?.getCanSort()) return [];
    const def = column.columnDef;
    return [
      { id: s.id, desc: Boolean(s.desc), invert: Boolean(def.invertSorting), sortUndefined: def.sortUndefined, fn: column.getSortingFn() },
    ];
  });
  return (a, b) => {
    for (const e of entries) {
      let order = 0;
      if (e.sortUndefined) {
        const aMissing = a.getValue(e.id) === undefined;
        const bMissing = b.getValue(e.id) === undefined;
        // Two missing values tie (the kit's own sort has them disagree with themselves).
        if (aMissing && bMissing) continue;
        if (aMissing || bMissing) {
          if (e.sortUndefined === 'first') return aMissing ? -1 : 1;
          if (e.sortUndefined === 'last') return aMissing ? 1 : -1;
          order = aMissing ? e.sortUndefined : -e.sortUndefined;
        }
      }
      if (order === 0) order = e.fn(a, b, e.id);
      if (order !== 0) return order * (e.desc ? -1 : 1) * (e.invert ? -1 : 1);
    }
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
  };
}

/** Two sorted lists as one. */
function mergeSorted<T>(a: readonly Entry<T>[], b: readonly Entry<T>[], compare: Compare<T>): Entry<T>[] {
  const out: Entry<T>[] = new Array(a.length + b.length);
  let i = 0;
  let j = 0;
  let k = 0;
  while (i < a.length && j < b.length) out[k++] = compare(b[j].row, a[i].row) < 0 ? b[j++] : a[i++];
  while (i < a.length) out[k++] = a[i++];
  while (j < b.length) out[k++] = b[j++];
  return out;
}

/**
 * Sorted rows kept between updates: while the sorting and the columns stay, the rows that are
 * still there keep their places and only the new ones are sorted and merged in. It relies on a
 * kept row's values not changing, which holds for the keyed core model above; a column whose
 * sort value does not come from its row alone says so with `meta.liveSortValue`, and sorting by
 * it re-sorts every time, on fresh values.
 */
export function getIncrementalSortedRowModel<T>(): (table: Table<T>) => () => RowModel<T> {
  return (table) => {
    let previous: { entries: Entry<T>[]; sortKey: string; columns: unknown; compare: Compare<T> } | null = null;
    let sort = 0;
    return memo(
      () => [table.getState().sorting, table.getPreSortedRowModel() as KeyedRowModel<T>, table.options.columns],
      (sorting, model, columns) => {
        if (!model.rows.length || !sorting?.length) {
          previous = null;
          return model;
        }
        const sortKey = JSON.stringify(sorting);
        const live = sorting.some((s) => table.getColumn(s.id)?.columnDef.meta?.liveSortValue);
        // Only the keyed core model lists its entries; rows of any other are sorted afresh.
        const listed = model[ENTRIES] ?? model.rows.map((r) => new Entry(r));
        const listing = listed[0].listed;
        const kept = model[ENTRIES] && !live && previous?.sortKey === sortKey && previous.columns === columns ? previous : null;
        let entries: Entry<T>[];
        let compare: Compare<T>;
        if (kept) {
          // New rows are placed by the order the kept ones were sorted by. Asking the kit again
          // would also scan every row, where it guesses a column's sort kind.
          compare = kept.compare;
          const stayed: Entry<T>[] = [];
          for (const e of kept.entries) {
            if (e.listed === listing) stayed.push(e);
            // Out of the order: an item that comes back, the same object, is placed again.
            else e.placed = 0;
          }
          const added = listed.filter((e) => e.placed !== sort).sort((a, b) => compare(a.row, b.row));
          for (const e of added) e.placed = sort;
          entries = mergeSorted(stayed, added, compare);
        } else {
          compare = comparator(table, sorting);
          if (live) for (const e of listed) for (const s of sorting) delete e.row._valuesCache[s.id];
          entries = [...listed].sort((a, b) => compare(a.row, b.row));
          sort += 1;
          for (const e of entries) e.placed = sort;
        }
        previous = { entries, sortKey, columns, compare };
        const rows = entries.map((e) => e.row);
        return {
          rows,
          flatRows: rows,
          get rowsById() {
            return model.rowsById;
          },
        };
      },
      getMemoOptions(table.options, 'debugTable', 'getIncrementalSortedRowModel'),
    );
  };
}

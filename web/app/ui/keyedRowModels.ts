// Row models for large live tables: rows keyed by id and kept across updates, and a sort that
// places only the rows that changed. The kit's own models build every row anew and re-sort the
// whole list on each change of the data, which at 10,000 live rows costs more than a frame.
import { createRow, getMemoOptions, memo, type Row, type RowModel, type SortingState, type Table } from '@tanstack/react-table';

// Stamps on the kit's rows: the update that last listed a row, and the sort that last placed it.
// Reading a stamp costs far less than looking a row up among 10,000 in a map or set.
const LISTED = Symbol('listed');
const PLACED = Symbol('placed');
type Stamped<T> = Row<T> & { [LISTED]?: number; [PLACED]?: number };

/**
 * Flat rows keyed by the table's `getRowId`: an item that is the same object as before keeps its
 * row (and the row its cached values), so an update builds rows only for the items it changed.
 * A change of columns starts afresh, since a row's cached values belong to the columns that made them.
 */
export function getKeyedCoreRowModel<T>(): (table: Table<T>) => () => RowModel<T> {
  return (table) => {
    let rowOf = new WeakMap<object, Stamped<T>>();
    let keptFor: unknown = null;
    let listing = 0;
    return memo(
      () => [table.options.data, table.options.columns],
      (data, columns) => {
        if (columns !== keptFor) rowOf = new WeakMap();
        keptFor = columns;
        listing += 1;
        const rows: Stamped<T>[] = new Array(data.length);
        for (let i = 0; i < data.length; i++) {
          const original = data[i] as object;
          let row = rowOf.get(original);
          if (row === undefined) {
            row = createRow(table, table._getRowId(data[i], i), data[i], i, 0);
            rowOf.set(original, row);
          } else row.index = i;
          row[LISTED] = listing;
          rows[i] = row;
        }
        // Built when first asked for (a row lookup by id): the tables here never do on an update.
        let byId: Record<string, Row<T>> | undefined;
        return {
          rows,
          flatRows: rows,
          get rowsById() {
            return (byId ??= Object.fromEntries(rows.map((r) => [r.id, r])));
          },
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
function mergeSorted<T>(a: readonly Row<T>[], b: readonly Row<T>[], compare: Compare<T>): Row<T>[] {
  const out: Row<T>[] = new Array(a.length + b.length);
  let i = 0;
  let j = 0;
  let k = 0;
  while (i < a.length && j < b.length) out[k++] = compare(b[j], a[i]) < 0 ? b[j++] : a[i++];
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
    let previous: { rows: Stamped<T>[]; sortKey: string; columns: unknown } | null = null;
    let sort = 0;
    return memo(
      () => [table.getState().sorting, table.getPreSortedRowModel(), table.options.columns],
      (sorting, model, columns) => {
        if (!model.rows.length || !sorting?.length) {
          previous = null;
          return model;
        }
        const compare = comparator(table, sorting);
        const sortKey = JSON.stringify(sorting);
        const live = sorting.some((s) => table.getColumn(s.id)?.columnDef.meta?.liveSortValue);
        const listed = model.rows as Stamped<T>[];
        // The update that made this model: every row it lists carries it (none from another core model).
        const listing = listed[0][LISTED];
        let rows: Stamped<T>[];
        if (previous && listing !== undefined && !live && previous.sortKey === sortKey && previous.columns === columns) {
          const stayed: Stamped<T>[] = [];
          for (const r of previous.rows) {
            if (r[LISTED] === listing) stayed.push(r);
            // Out of the order: an item that comes back, the same object, is placed again.
            else r[PLACED] = undefined;
          }
          const added = listed.filter((r) => r[PLACED] !== sort).sort(compare);
          for (const r of added) r[PLACED] = sort;
          rows = mergeSorted(stayed, added, compare);
        } else {
          if (live) for (const r of listed) for (const s of sorting) delete r._valuesCache[s.id];
          rows = [...listed].sort(compare);
          sort += 1;
          for (const r of rows) r[PLACED] = sort;
        }
        previous = { rows, sortKey, columns };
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

import {
  createColumnHelper,
  createTable,
  getCoreRowModel,
  getSortedRowModel,
  type ColumnDef,
  type SortingState,
  type Table,
} from '@tanstack/react-table';
import { describe, expect, test, vi } from 'vitest';
import { getIncrementalSortedRowModel, getKeyedCoreRowModel } from './keyedRowModels';

type Item = { id: string; size: number; name?: string };
const column = createColumnHelper<Item>();
let live = 0;
const columns = [
  column.accessor('size', { id: 'size' }),
  column.accessor('name', { id: 'name', sortUndefined: 'last' }),
  column.accessor(() => live, { id: 'live', meta: { liveSortValue: true } }),
] as ColumnDef<Item, never>[];

function tableOf(data: Item[], sorting: SortingState, keyed: boolean): Table<Item> & { setData(d: Item[]): void } {
  const options = {
    data,
    columns,
    state: { sorting, columnVisibility: {}, columnPinning: {} },
    onStateChange: () => {},
    renderFallbackValue: null,
    getRowId: (r: Item) => r.id,
    getCoreRowModel: keyed ? getKeyedCoreRowModel<Item>() : getCoreRowModel<Item>(),
    getSortedRowModel: keyed ? getIncrementalSortedRowModel<Item>() : getSortedRowModel<Item>(),
  };
  const table = createTable<Item>(options as never);
  return Object.assign(table, { setData: (d: Item[]) => table.setOptions((o) => ({ ...o, data: d })) });
}
const ids = (t: Table<Item>) => t.getRowModel().rows.map((r) => r.id);

// A few rounds of edits (changed, added, removed items, ties) on 40 items.
function rounds(): Item[][] {
  let items = Array.from({ length: 40 }, (_, i) => ({
    id: `i${String(i).padStart(2, '0')}`,
    size: (i * 7) % 11,
    name: i % 5 ? `n${i % 3}` : undefined,
  }));
  const out = [items];
  for (let r = 1; r <= 6; r++) {
    items = items.filter((_, i) => (i + r) % 9 !== 0).map((it, i) => ((i + r) % 4 === 0 ? { ...it, size: (it.size + r * 3) % 13 } : it));
    items = [{ id: `new${r}`, size: r % 4, name: r % 2 ? undefined : 'n1' }, ...items.reverse()];
    out.push(items);
  }
  return out;
}

describe('keyed rows with an incremental sort', () => {
  test.each([
    ['ascending', [{ id: 'size', desc: false }], true],
    ['descending', [{ id: 'size', desc: true }], true],
    // The kit's own sort leaves two missing names unordered, so it is no reference here.
    [
      'two keys, missing names last',
      [
        { id: 'name', desc: true },
        { id: 'size', desc: false },
      ],
      false,
    ],
  ])('every update gives the order a full sort gives (%s)', (_, sorting, kitAgrees) => {
    const updates = rounds();
    const keyed = tableOf(updates[0], sorting, true);
    for (const data of updates) {
      keyed.setData(data);
      const fresh = tableOf(data, sorting, true);
      expect(ids(keyed)).toEqual(ids(fresh));
      if (!kitAgrees) continue;
      // Ties aside, the kit's own sort agrees.
      const kit = tableOf(data, sorting, false).getRowModel().rows;
      expect(keyed.getRowModel().rows.map((r) => sorting.map((s) => r.getValue(s.id)))).toEqual(
        kit.map((r) => sorting.map((s) => r.getValue(s.id))),
      );
    }
  });

  test('an unchanged item keeps its row object; a changed one gets a new row', () => {
    const [a, b] = [
      { id: 'a', size: 1 },
      { id: 'b', size: 2 },
    ];
    const t = tableOf([a, b], [{ id: 'size', desc: false }], true);
    const [rowA, rowB] = t.getRowModel().rows;
    t.setData([{ ...b, size: 0 }, a]);
    const [first, second] = t.getRowModel().rows;
    expect([first.id, second.id]).toEqual(['b', 'a']);
    expect(second).toBe(rowA);
    expect(first).not.toBe(rowB);
    expect(second.index).toBe(1);
  });

  // Ten items sized 0, 10, ..., 90; each case edits one update's data.
  test.each([
    ['a changed sort value moves its row', (d: Item[]) => d.map((it) => (it.id === 'i2' ? { ...it, size: 75 } : it)), 'i2', 7],
    ['a new item lands at its sorted place', (d: Item[]) => [{ id: 'new', size: 45 }, ...d], 'new', 5],
    ['a removed item leaves', (d: Item[]) => d.filter((it) => it.id !== 'i4'), undefined, -1],
  ])('%s, and every other row stays the same object', (_, edit, moved, at) => {
    const before = Array.from({ length: 10 }, (_, i) => ({ id: `i${i}`, size: i * 10 }));
    const t = tableOf(before, [{ id: 'size', desc: false }], true);
    const kept = new Map(t.getRowModel().rows.map((r) => [r.id, r]));
    t.setData(edit(before));
    const rows = t.getRowModel().rows;
    expect(rows.map((r) => r.getValue('size'))).toEqual([...rows.map((r) => r.original.size)].sort((a, b) => a - b));
    if (moved) expect(rows.findIndex((r) => r.id === moved)).toBe(at);
    else expect(rows.some((r) => r.id === 'i4')).toBe(false);
    for (const r of rows) if (r.id !== moved) expect(r).toBe(kept.get(r.id));
  });

  test('an update places its rows without scanning the kept ones', () => {
    const items = Array.from({ length: 50 }, (_, i) => ({ id: `i${i}`, size: i }));
    const t = tableOf(items, [{ id: 'size', desc: true }], true);
    t.getRowModel();
    // The kit guesses a column's sort kind by reading every row's value.
    const guess = vi.spyOn(t.getColumn('size')!, 'getAutoSortingFn');
    t.setData([{ id: 'i0', size: 99 }, ...items.slice(1)]);
    expect(t.getRowModel().rows[0].id).toBe('i0');
    expect(guess).not.toHaveBeenCalled();
  });

  test('an item that leaves for an update and comes back, the same object, is placed again', () => {
    const [a, b, c] = [
      { id: 'a', size: 1 },
      { id: 'b', size: 2 },
      { id: 'c', size: 3 },
    ];
    const t = tableOf([a, b, c], [{ id: 'size', desc: false }], true);
    expect(ids(t)).toEqual(['a', 'b', 'c']);
    t.setData([a, c]);
    expect(ids(t)).toEqual(['a', 'c']);
    t.setData([c, b, a]);
    expect(ids(t)).toEqual(['a', 'b', 'c']);
  });

  test('a column whose sort value lives outside its row is read afresh on every update', () => {
    live = 1;
    const [a, b] = [
      { id: 'a', size: 1 },
      { id: 'b', size: 2 },
    ];
    const t = tableOf(
      [a, b],
      [
        { id: 'live', desc: false },
        { id: 'size', desc: true },
      ],
      true,
    );
    expect(ids(t)).toEqual(['b', 'a']);
    live = 2;
    t.setData([a, b]);
    expect(t.getRowModel().rows.map((r) => r.getValue('live'))).toEqual([2, 2]);
  });
});

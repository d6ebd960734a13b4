import { useMemo } from 'react';

interface ColumnLike {
  id?: string;
  accessorKey?: unknown;
}

/** The entries whose `id` names one of the columns (top level only), in their order. */
export function filterByIds<E extends { id: string }>(columns: readonly ColumnLike[], entries: readonly E[] | null | undefined): E[] {
  if (!entries?.length) return [];
  const names = new Set<string>();
  for (const column of columns) {
    if (column.id) names.add(column.id);
    if (typeof column.accessorKey === 'string') names.add(column.accessorKey);
  }
  return entries.filter((entry) => names.has(entry.id));
}

/** @public */
export function useFilterByIds<E extends { id: string }>(columns: readonly ColumnLike[], entries: readonly E[] | null | undefined): E[] {
  return useMemo(() => filterByIds(columns, entries), [columns, entries]);
}

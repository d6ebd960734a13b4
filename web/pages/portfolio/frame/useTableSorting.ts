// A table's sort kept in its preference; a header toggles between its two directions, never off.
import type { SortingState, Updater } from '@tanstack/react-table';
import { useMemo } from 'react';
import type { PreferenceKey } from '../../../core/preferences/schema';
import { usePreference } from '../../../core/preferences/usePreference';
import { filterByIds } from '../../../app/ui/useFilterByIds';

// Every table-sorting preference holds the same list of column sorts.
type SortKey = Extract<PreferenceKey, `tableSorting${string}`>;

export function useTableSorting(key: SortKey, columns: readonly { id?: string; accessorKey?: unknown }[]) {
  const [stored, setStored] = usePreference(key);
  const sorting = useMemo(() => filterByIds(columns, stored as SortingState), [columns, stored]);
  const onSortingChange = (updater: Updater<SortingState>) => {
    const next = typeof updater === 'function' ? updater(sorting) : updater;
    setStored(next.map(({ id, desc }) => ({ id, desc })));
  };
  return { sorting, onSortingChange, enableSortingRemoval: false };
}

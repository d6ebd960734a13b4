// A table offers its hideable columns to the column menu and shows the ones the user kept;
// the table's own rules for its locked columns win over the stored choice.
import { useEffect, useMemo } from 'react';
import { getColumnVisibility, getTableColumnOptions, mergeColumnVisibility } from '../../../core/preferences/layout/columnVisibility';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';

type Column = Parameters<typeof getTableColumnOptions>[0][number];

export function useColumnVisibility(tableId: string, columns: readonly Column[]) {
  const [stored, setStored] = useLayoutPreference('visibleTableColumns');
  // Accessor columns carry their key rather than an id.
  const options = useMemo(
    () => getTableColumnOptions(columns.map((c) => ({ ...c, id: c.id ?? ('accessorKey' in c ? String(c.accessorKey) : undefined) }))),
    [columns],
  );
  useEffect(() => {
    setStored((current) => {
      const next = mergeColumnVisibility(current, tableId, options);
      return JSON.stringify(next[tableId]) === JSON.stringify(current[tableId]) ? current : next;
    });
  }, [tableId, options, setStored]);
  return useMemo(() => getColumnVisibility(stored, tableId), [stored, tableId]);
}

// Which columns of each account table are shown, kept in the layout preferences.
import type { ReactNode } from 'react';
import type { ColumnVisibilityByTable } from './layoutSchema';

export interface ColumnLike {
  id?: string;
  header?: unknown;
  meta?: { label?: ReactNode | string; locked?: boolean };
}
export interface ColumnOption {
  id: string;
  label: string;
}

export function getTableColumnOptions(columns: readonly ColumnLike[]): ColumnOption[] {
  const out: ColumnOption[] = [];
  for (const c of columns) {
    if (!c.id || c.meta?.locked) continue;
    const own = typeof c.meta?.label === 'string' ? c.meta.label : undefined;
    const label = own ?? (typeof c.header === 'string' ? c.header : undefined);
    if (label) out.push({ id: c.id, label });
  }
  return out;
}

export function mergeColumnVisibility(
  visibility: ColumnVisibilityByTable,
  tableId: string,
  options: readonly ColumnOption[],
): ColumnVisibilityByTable {
  const stored = visibility[tableId] ?? {};
  const merged: ColumnVisibilityByTable[string] = {};
  for (const { id, label } of options) merged[id] = { label, visible: stored[id]?.visible ?? true };
  return { ...visibility, [tableId]: merged };
}

export function getColumnVisibility(visibility: ColumnVisibilityByTable, tableId: string): Record<string, boolean> {
  return Object.fromEntries(Object.entries(visibility[tableId] ?? {}).map(([id, e]) => [id, e.visible]));
}

// Keyboard control of the market selector's table.

export type SelectorKeyAction =
  | { type: 'request' }
  | { type: 'focusSearch' }
  | { type: 'select'; index: number }
  | { type: 'favorite'; index: number; nextIndex: number }
  | { type: 'choose'; index: number };

export interface KeyContext {
  key: string;
  altKey: boolean;
  /** The event comes from the selector's own search field. */
  inSearch: boolean;
  /** The event comes from another input, a text area or editable content. */
  inOtherField: boolean;
  searchText: string;
  rowCount: number;
  selected: number | null;
}

const SEARCH_KEYS = new Set(['ArrowDown', 'ArrowUp', 'Enter']);

export function selectorKeyAction(c: KeyContext): SelectorKeyAction | null {
  if (c.inOtherField) return null;
  if (c.inSearch && !SEARCH_KEYS.has(c.key)) return null;
  if (c.key === 'Enter' && c.altKey) return c.searchText.trim() ? { type: 'request' } : null;
  if (c.rowCount === 0) return null;
  const last = c.rowCount - 1;
  switch (c.key) {
    case 's':
    case 'S':
      return { type: 'focusSearch' };
    case 'ArrowDown':
      return { type: 'select', index: c.selected === null ? 0 : Math.min(c.selected + 1, last) };
    case 'ArrowUp':
      return { type: 'select', index: c.selected === null ? 0 : Math.max(c.selected - 1, 0) };
    case 'f':
    case 'F':
      if (c.selected === null) return null;
      return { type: 'favorite', index: c.selected, nextIndex: c.selected < last ? c.selected + 1 : Math.max(c.selected - 1, 0) };
    case 'Enter':
    case ' ':
      return c.selected === null ? null : { type: 'choose', index: c.selected };
    default:
      return null;
  }
}

export function toggleFavorite(favorites: readonly number[], marketId: number): number[] {
  return favorites.includes(marketId) ? favorites.filter((id) => id !== marketId) : [...favorites, marketId];
}

import type { ColumnMeta } from '@tanstack/react-table';

// Column meta for the phone cards: the cell moves into the card's opened part, at this position.
export const expandable = (order: number, more: ColumnMeta<unknown, unknown> = {}): ColumnMeta<unknown, unknown> => ({
  mobileExpandable: true,
  mobileExpandableOrder: order,
  ...more,
});

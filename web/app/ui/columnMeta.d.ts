// The column meta every table of the client reads, declared on the table library's own meta type
// so columns and renderers agree on it without casts.
import type { RowData } from '@tanstack/react-table';

declare module '@tanstack/react-table' {
  // The library's meta is generic over the row and value; these fields depend on neither.
  interface ColumnMeta<TData extends RowData, TValue> {
    /** The column's name in the column menu and the phones' sort menu, where its header is no text. */
    label?: string;
    /** Always shown: left out of the column menu. */
    locked?: boolean;
    /** Pinned to the table's left edge while the rest scrolls. */
    sticky?: boolean;
    /** Its sort value does not come from its row alone, so rows re-sort when it changes. */
    liveSortValue?: boolean;
    /** Card form: hidden on phones, or shown without its header. */
    hiddenOnMobile?: boolean;
    noHeaderOnMobile?: boolean;
    /** Phone cards: the cell moves into the card's opened part, at this position. */
    mobileExpandable?: boolean;
    mobileExpandableOrder?: number;
    mobileGridColumnSpan?: number;
    /** Phone cards: the column's sort button sits in the toolbar above the cards. */
    mobileHeader?: boolean;
    mobileHideHeaderInRow?: boolean;
    mobileSortText?: string;
  }
}

// The mobile renderer: each row a card whose top line holds the main cells; the chevron opens the rest.
import { flexRender, type Cell, type Table } from '@tanstack/react-table';
import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef, useState } from 'react';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { mergeRefs } from '../../../app/ui/mergeRefs';
import type { InfiniteScrollSource } from '../../../app/ui/VirtualTable';
import { SkeletonRectangle } from '../../../app/ui/SkeletonRectangle';
import { useInfiniteScrollTrigger } from '../../../app/ui/useInfiniteScrollTrigger';
import { observedRowSize } from '../../../app/ui/rowSize';

const CARD_ESTIMATE_PX = 48;

/** The frame fields a row may carry: a tap on the whole card, and its styling. */
type RowExtras = { onRowClick?: () => void; rowClassName?: string };
const metaOf = <T,>(cell: Cell<T, unknown>) => cell.column.columnDef.meta ?? {};
const labelOf = <T,>(cell: Cell<T, unknown>) => {
  const header = cell.column.columnDef.header;
  return typeof header === 'string' ? header : '';
};

export function DataTable<T>({
  table,
  height,
  isLoading,
  dataTestId,
  infiniteScrollQueryResult,
}: {
  table: Table<T>;
  height: number;
  isLoading?: boolean;
  dataTestId?: string;
  /** Paged data: the next page is fetched once the last card shows. */
  infiniteScrollQueryResult?: InfiniteScrollSource;
}) {
  const scroller = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState<Record<string, boolean>>({});
  const rows = table.getRowModel().rows;
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => CARD_ESTIMATE_PX,
    overscan: 5,
    measureElement: observedRowSize(CARD_ESTIMATE_PX),
  });
  const toolbar = table.getAllLeafColumns().filter((c) => c.columnDef.meta?.mobileHeader);
  // A column id is no word for a trader: a column without a name of its own borrows its menu label,
  // and one with neither is left out of the menu.
  const sortText = (c: ReturnType<typeof table.getAllLeafColumns>[number]) => {
    const header = c.columnDef.header;
    const meta = c.columnDef.meta;
    return typeof header === 'string' && header ? header : (meta?.mobileSortText ?? meta?.label ?? '');
  };
  const sortable = table.getAllLeafColumns().filter((c) => c.getCanSort() && sortText(c));
  const sortedBy = table.getState().sorting[0]?.id ?? '';
  const fetching = infiniteScrollQueryResult?.isFetchingNextPage;
  const lastCardRef = useInfiniteScrollTrigger(infiniteScrollQueryResult);
  return (
    <div ref={scroller} className="qp-cards" style={{ height }} data-testid={dataTestId}>
      {(toolbar.length > 0 || sortable.length > 0) && (
        <div className="qp-cards-toolbar">
          {sortable.length > 0 && (
            <select
              className="qp-sort-select"
              aria-label="Sort by"
              data-testid="mobile-sort-select"
              value={sortedBy}
              onChange={(e) => table.getColumn(e.target.value)?.toggleSorting()}
            >
              {!sortable.some((c) => c.id === sortedBy) && (
                <option value="" disabled>
                  -
                </option>
              )}
              {sortable.map((c) => (
                <option key={c.id} value={c.id}>
                  {sortText(c)}
                </option>
              ))}
            </select>
          )}
          <span className="qp-cards-toolbar-gap" />
          {table
            .getHeaderGroups()[0]
            .headers.filter((h) => toolbar.includes(h.column))
            .map((h) => (
              <span key={h.id}>{flexRender(h.column.columnDef.header, h.getContext())}</span>
            ))}
        </div>
      )}
      <div style={{ height: virtualizer.getTotalSize(), position: 'relative' }}>
        {virtualizer.getVirtualItems().map((item) => {
          const row = rows[item.index];
          // Expandable cells show in the opened card even when the desktop column menu hid them.
          const cells = row.getAllCells();
          const top = cells.filter((c) => c.column.getIsVisible() && !metaOf(c).mobileExpandable);
          const rest = cells
            .filter((c) => metaOf(c).mobileExpandable)
            .sort((a, b) => (metaOf(a).mobileExpandableOrder ?? 0) - (metaOf(b).mobileExpandableOrder ?? 0));
          const expanded = !!open[row.id];
          const toggle = () => setOpen((o) => ({ ...o, [row.id]: !o[row.id] }));
          const extras = (row.original ?? {}) as RowExtras;
          return (
            <div
              key={row.id}
              ref={
                mergeRefs<HTMLDivElement>(virtualizer.measureElement, item.index === rows.length - 1 ? lastCardRef : undefined) ?? undefined
              }
              data-index={item.index}
              data-testid={`card-${item.index}`}
              className={mergeClassNames('qp-card', extras.onRowClick && 'q-clickable', extras.rowClassName)}
              // A tap anywhere on the card; the keyboard has the card's own controls (its market, the chevron).
              role="presentation"
              onClick={extras.onRowClick}
              style={{ position: 'absolute', top: 0, left: 0, right: 0, transform: `translateY(${item.start}px)` }}
            >
              <div className="qp-card-top">
                {top.map((c) => (
                  <div key={c.id} className="qp-card-cell" role="presentation" onClick={toggle}>
                    {!metaOf(c).mobileHideHeaderInRow && labelOf(c) && <span className="qp-card-label">{labelOf(c)}</span>}
                    <span>{flexRender(c.column.columnDef.cell, c.getContext())}</span>
                  </div>
                ))}
                {rest.length > 0 && (
                  <button
                    type="button"
                    className="qp-icon-button"
                    aria-expanded={expanded}
                    aria-label={expanded ? 'Collapse' : 'Expand'}
                    onClick={(e) => {
                      e.stopPropagation();
                      toggle();
                    }}
                  >
                    {expanded ? '▴' : '▾'}
                  </button>
                )}
              </div>
              {expanded && (
                <div className="qp-card-rest">
                  {rest.map((c) => (
                    <div
                      key={c.id}
                      className={mergeClassNames('qp-card-cell')}
                      style={metaOf(c).mobileGridColumnSpan ? { gridColumn: `span ${metaOf(c).mobileGridColumnSpan}` } : undefined}
                    >
                      {labelOf(c) && <span className="qp-card-label">{labelOf(c)}</span>}
                      <span>{flexRender(c.column.columnDef.cell, c.getContext())}</span>
                    </div>
                  ))}
                </div>
              )}
            </div>
          );
        })}
      </div>
      {(isLoading || fetching) && Array.from({ length: 5 }, (_, i) => <SkeletonRectangle key={i} className="q-vt-skeleton" />)}
    </div>
  );
}

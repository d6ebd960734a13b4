import { flexRender, type Cell, type ColumnMeta, type Row, type Table } from '@tanstack/react-table';
import { useVirtualizer } from '@tanstack/react-virtual';
import { memo, useCallback, useEffect, useRef, useState, type Ref, type UIEvent } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { mergeRefs } from './mergeRefs';
import { observedRowSize } from './rowSize';
import { SkeletonRectangle, SmallArrow } from './SkeletonRectangle';
import { ExchangeUnreachableNote } from './Pending';
import { useAppStore } from '../../core/store';

/** Fields a row's data may bring to change how its row is drawn. */
export interface VirtualRowExtras {
  onRowClick?: () => void;
  rowClassName?: string;
  replaceWithLoadingRow?: boolean;
}

/** The part of an infinite query the table needs. */
export interface InfiniteScrollSource {
  hasNextPage?: boolean;
  isFetchingNextPage?: boolean;
  fetchNextPage: () => unknown;
}

export interface VirtualTableProps<T> {
  table: Table<T>;
  height?: number | string;
  isLoading?: boolean;
  infiniteScrollQueryResult?: InfiniteScrollSource;
  variant?: 'compact' | 'normal' | 'markets';
  overscan?: number;
  disableDynamicRowMeasurement?: boolean;
  onScroll?: (e: UIEvent<HTMLDivElement>) => void;
  containerRef?: Ref<HTMLDivElement>;
  dataTestId?: string;
  trClassName?: string;
  className?: string;
  /**
   * The rows are kept across updates (the keyed row models) and their cells show only their row,
   * their column and what they read from the store themselves: a cell then draws again only when
   * its row or its columns change, not whenever the table does.
   */
  keptRows?: boolean;
}

const SKELETON_ROWS = 10;
const isFirefox = () => typeof navigator !== 'undefined' && /firefox/i.test(navigator.userAgent);

/** A cell's content, drawn again only for a new cell: a kept row keeps its cells. */
const KeptCellContent = memo(function KeptCellContent({ cell }: { cell: Cell<unknown, unknown> }) {
  return flexRender(cell.column.columnDef.cell, cell.getContext());
});

const isStickyColumn = (meta: ColumnMeta<unknown, unknown> | undefined) => Boolean(meta?.sticky);

export function VirtualTable<T>({
  table,
  height = '100%',
  isLoading,
  infiniteScrollQueryResult,
  variant = 'compact',
  overscan = 5,
  disableDynamicRowMeasurement,
  onScroll,
  containerRef,
  dataTestId,
  trClassName,
  className,
  keptRows = false,
}: VirtualTableProps<T>) {
  const scroller = useRef<HTMLDivElement>(null);
  const rows = table.getRowModel().rows;
  const estimate = variant === 'compact' ? 32 : 44;
  const measure = !disableDynamicRowMeasurement && !isFirefox();
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => estimate,
    overscan,
    measureElement: measure ? observedRowSize(estimate) : undefined,
  });

  // Sticky cells get their fade only while more content lies to the right.
  const [canScrollRight, setCanScrollRight] = useState(false);
  const checkOverflow = useCallback(() => {
    const el = scroller.current;
    if (!el) return;
    setCanScrollRight(el.scrollWidth > el.clientWidth && Math.ceil(el.scrollLeft + el.clientWidth) < el.scrollWidth);
  }, []);
  useEffect(() => {
    const frame = requestAnimationFrame(checkOverflow);
    return () => cancelAnimationFrame(frame);
  }, [checkOverflow, rows.length]);

  // Infinite scroll: watch the last row; fetch when it shows, more exists and nothing is loading.
  const lastRowObserver = useRef<IntersectionObserver | null>(null);
  const hasNext = infiniteScrollQueryResult?.hasNextPage;
  const fetching = infiniteScrollQueryResult?.isFetchingNextPage;
  const fetchNext = infiniteScrollQueryResult?.fetchNextPage;
  const lastRowRef = useCallback(
    (el: HTMLTableRowElement | null) => {
      lastRowObserver.current?.disconnect();
      lastRowObserver.current = null;
      if (!el || !fetchNext || typeof IntersectionObserver === 'undefined') return;
      lastRowObserver.current = new IntersectionObserver((entries) => {
        if (entries.some((e) => e.isIntersecting) && hasNext && !fetching) fetchNext();
      });
      lastRowObserver.current.observe(el);
    },
    [hasNext, fetching, fetchNext],
  );

  const items = virtualizer.getVirtualItems();
  const padTop = items.length ? items[0].start : 0;
  const padBottom = items.length ? virtualizer.getTotalSize() - items[items.length - 1].end : 0;
  const columnCount = table.getVisibleLeafColumns().length;
  const showSkeleton = isLoading || fetching;
  const unreachable = useAppStore((s) => s.exchangeUnreachable);

  const renderRow = (row: Row<T>, index: number) => {
    const extras = (row.original ?? {}) as VirtualRowExtras;
    const isLast = index === rows.length - 1;
    return (
      <tr
        key={row.id}
        data-index={index}
        data-testid={`row-${index}`}
        ref={mergeRefs<HTMLTableRowElement>(measure ? virtualizer.measureElement : undefined, isLast ? lastRowRef : undefined) ?? undefined}
        onClick={extras.onRowClick}
        className={mergeClassNames(
          'q-vt-row',
          variant === 'markets' && index % 2 === 1 && 'q-vt-row-dark',
          extras.onRowClick && 'q-clickable',
          trClassName,
          extras.rowClassName,
        )}
      >
        {extras.replaceWithLoadingRow ? (
          <td colSpan={columnCount}>
            <SkeletonRectangle className="q-vt-skeleton" />
          </td>
        ) : (
          row.getVisibleCells().map((cell) => (
            <td
              key={cell.id}
              data-testid={`row-${index}-cell-${cell.column.id}`}
              className={mergeClassNames(
                isStickyColumn(cell.column.columnDef.meta) && 'q-vt-sticky',
                isStickyColumn(cell.column.columnDef.meta) && canScrollRight && 'q-vt-sticky-fade',
              )}
            >
              {keptRows ? (
                <KeptCellContent cell={cell as Cell<unknown, unknown>} />
              ) : (
                flexRender(cell.column.columnDef.cell, cell.getContext())
              )}
            </td>
          ))
        )}
      </tr>
    );
  };

  return (
    <div
      ref={mergeRefs(scroller, containerRef) ?? undefined}
      className={mergeClassNames('q-vt', `q-vt-${variant}`, className)}
      style={{ height, overflow: 'auto' }}
      data-testid={dataTestId}
      onScroll={(e) => {
        checkOverflow();
        onScroll?.(e);
      }}
    >
      <table>
        <thead className={mergeClassNames('q-vt-head', isFirefox() && 'q-vt-head-solid')}>
          {table.getHeaderGroups().map((group) => (
            <tr key={group.id}>
              {group.headers.map((header) => {
                const label = header.isPlaceholder ? null : flexRender(header.column.columnDef.header, header.getContext());
                const sorted = header.column.getIsSorted();
                return (
                  <th
                    key={header.id}
                    colSpan={header.colSpan}
                    aria-sort={sorted ? (sorted === 'asc' ? 'ascending' : 'descending') : undefined}
                    className={mergeClassNames(isStickyColumn(header.column.columnDef.meta) && 'q-vt-sticky')}
                  >
                    {header.column.getCanSort() ? (
                      <button type="button" className="q-vt-sort" onClick={header.column.getToggleSortingHandler()}>
                        {label}
                        {sorted && <SmallArrow direction={sorted === 'asc' ? 'up' : 'down'} />}
                      </button>
                    ) : (
                      label
                    )}
                  </th>
                );
              })}
            </tr>
          ))}
        </thead>
        <tbody>
          {padTop > 0 && <tr aria-hidden="true" style={{ height: padTop }} />}
          {items.map((item) => renderRow(rows[item.index], item.index))}
          {padBottom > 0 && <tr aria-hidden="true" style={{ height: padBottom }} />}
          {showSkeleton && unreachable && (
            <tr className="q-vt-row">
              <td colSpan={columnCount}>
                <ExchangeUnreachableNote />
              </td>
            </tr>
          )}
          {showSkeleton &&
            !unreachable &&
            Array.from({ length: SKELETON_ROWS }, (_, i) => (
              <tr key={`skeleton-${i}`} className="q-vt-row" data-testid="skeleton-row">
                <td colSpan={columnCount}>
                  <SkeletonRectangle className="q-vt-skeleton" />
                </td>
              </tr>
            ))}
        </tbody>
      </table>
    </div>
  );
}

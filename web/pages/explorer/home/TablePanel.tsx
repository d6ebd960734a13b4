import type { Table } from '@tanstack/react-table';
import type { ReactNode } from 'react';
import { Throttled } from '../../../app/ui/Throttled';
import { useInfiniteScrollTrigger } from '../../../app/ui/useInfiniteScrollTrigger';
import { VirtualTable, type InfiniteScrollSource } from '../../../app/ui/VirtualTable';
import { useResponsive } from '../../../app/ui/responsive';
import { flexRender } from '@tanstack/react-table';
import { memberOf } from '../../../core/memberOf';

const TABLE_HEIGHT = 300;
const RENDER_THROTTLE_MS = 500;

interface PanelProps<T> {
  title?: ReactNode;
  headerRight?: ReactNode;
  table: Table<T>;
  isLoading?: boolean;
  empty?: ReactNode;
  testId: string;
  /** Loads the next page when the last row (or, on mobile, the last card) comes into view. */
  infinite?: InfiniteScrollSource;
  height?: number;
}

/** Cards of header/value lines, one per row, for the mobile layout; the last card asks for the next page. */
// The rows are each page's own type; the panel reads only the click a row may carry.
function rowClickOf(row: unknown): (() => void) | undefined {
  const click = memberOf(row, 'onRowClick');
  return typeof click === 'function' ? () => void click.call(row) : undefined;
}

function MobileCards<T>({ table, isLoading, infinite }: { table: Table<T>; isLoading?: boolean; infinite?: InfiniteScrollSource }) {
  const rows = table.getRowModel().rows;
  // Headers may be render functions (a label with a tooltip), drawn with their own context.
  const headers = new Map(table.getFlatHeaders().map((h) => [h.column.id, h]));
  return (
    <div className="flex flex-col gap-2" data-testid="explorer-mobile-cards">
      {rows.map((row, i) => (
        <MobileCard key={row.id} onClick={rowClickOf(row.original)} triggersNextPage={i === rows.length - 1 ? infinite : undefined}>
          {row.getVisibleCells().map((cell) => {
            const header = headers.get(cell.column.id);
            return (
              <span key={cell.id} className="flex justify-between gap-2">
                <span className="text-gray-4">
                  {header && !header.isPlaceholder ? flexRender(cell.column.columnDef.header, header.getContext()) : null}
                </span>
                <span>{flexRender(cell.column.columnDef.cell, cell.getContext())}</span>
              </span>
            );
          })}
        </MobileCard>
      ))}
      {(isLoading || infinite?.isFetchingNextPage) && (
        <div className="h-20 animate-pulse rounded-md bg-gray-10" data-testid="explorer-mobile-cards-loading" />
      )}
    </div>
  );
}

function MobileCard({
  onClick,
  triggersNextPage,
  children,
}: {
  onClick?: () => void;
  triggersNextPage?: InfiniteScrollSource;
  children: ReactNode;
}) {
  const ref = useInfiniteScrollTrigger(triggersNextPage);
  return (
    <button
      type="button"
      ref={ref}
      onClick={onClick}
      className="flex w-full cursor-pointer flex-col gap-1 rounded-md bg-gray-10 p-3 text-left text-sm"
    >
      {children}
    </button>
  );
}

/** A titled panel holding a virtualised table, redrawn at most twice a second. */
export function TablePanel<T>({ title, headerRight, table, isLoading, empty, testId, infinite, height = TABLE_HEIGHT }: PanelProps<T>) {
  const { isMobile } = useResponsive();
  const hasRows = table.getRowModel().rows.length > 0;
  const body =
    !hasRows && !isLoading && empty ? (
      empty
    ) : isMobile ? (
      <MobileCards table={table} isLoading={isLoading} infinite={infinite} />
    ) : (
      <VirtualTable table={table} variant="normal" height={height} isLoading={isLoading} infiniteScrollQueryResult={infinite} />
    );
  if (isMobile)
    return (
      <section data-testid={testId} className="flex flex-col gap-2">
        {title && <h2 className="text-base text-gray-0">{title}</h2>}
        <Throttled duration={RENDER_THROTTLE_MS}>{body}</Throttled>
      </section>
    );
  return (
    <section data-testid={testId} className="flex min-h-86 min-w-0 flex-1 flex-col rounded-lg border border-gray-9 bg-gray-11">
      <header className="flex h-11 items-center justify-between gap-3 border-b border-gray-9 px-3 text-sm text-gray-0">
        <span className="flex items-center gap-3">{title}</span>
        {headerRight}
      </header>
      <div className="min-h-75 flex-1">
        <Throttled duration={RENDER_THROTTLE_MS}>{body}</Throttled>
      </div>
    </section>
  );
}

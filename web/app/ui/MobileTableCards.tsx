import { flexRender, type Table } from '@tanstack/react-table';
import type { ReactNode } from 'react';
import { SkeletonRectangle } from './SkeletonRectangle';
import { ExchangeUnreachableNote } from './Pending';
import { useAppStore } from '../../core/store';
import { useInfiniteScrollTrigger } from './useInfiniteScrollTrigger';
import { mergeClassNames } from './mergeClassNames';
import type { InfiniteScrollSource } from './VirtualTable';
import { pressable } from './pressable';

type CardRow = { onRowClick?: () => void; replaceWithLoadingRow?: boolean };

/** A table drawn as one card per row, each visible cell a line with its column's header. */
export function MobileTableCards<T>({
  table,
  isLoading,
  className,
  infiniteScrollQueryResult,
}: {
  table: Table<T>;
  isLoading?: boolean;
  className?: string;
  infiniteScrollQueryResult?: InfiniteScrollSource;
}) {
  const rows = table.getRowModel().rows;
  const fetching = Boolean(infiniteScrollQueryResult?.isFetchingNextPage);
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  return (
    <div className={mergeClassNames('qa-cards', className)} data-testid="mobile-table-cards">
      {rows.map((row, i) => {
        const extras = row.original as T & CardRow;
        const last = i === rows.length - 1;
        return (
          <Card key={row.id} onClick={extras.onRowClick} triggersNextPage={last ? infiniteScrollQueryResult : undefined}>
            {extras.replaceWithLoadingRow ? (
              <SkeletonRectangle />
            ) : (
              row.getVisibleCells().map((cell) => {
                const meta = cell.column.columnDef.meta ?? {};
                if (meta.hiddenOnMobile) return null;
                const header = cell.column.columnDef.header;
                return (
                  <div key={cell.id} className={mergeClassNames('qa-card-line', meta.noHeaderOnMobile && 'qa-card-line-bare')}>
                    {!meta.noHeaderOnMobile && typeof header === 'string' && header !== '' && (
                      <span className="qa-row-label">{header}</span>
                    )}
                    <span>{flexRender(cell.column.columnDef.cell, cell.getContext())}</span>
                  </div>
                );
              })
            )}
          </Card>
        );
      })}
      {(isLoading || fetching) && (
        <div className="qa-card qa-card-placeholder">{unreachable ? <ExchangeUnreachableNote /> : <SkeletonRectangle />}</div>
      )}
    </div>
  );
}

function Card({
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
    <div ref={ref} className="qa-card" {...(onClick ? pressable(onClick) : {})}>
      {children}
    </div>
  );
}

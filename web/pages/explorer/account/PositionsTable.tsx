import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { formatCurrency, formatMarketPrice, formatSize } from '../../../core/format/numberFormat';
import { selectAllowedMarketIds, selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store';
import { TablePanel } from '../home/TablePanel';
import { usePositions } from './accountQueries';

interface PositionRow {
  market: string;
  side: string;
  size: string;
  entryPrice: string;
  pnl: number;
}

const column = createColumnHelper<PositionRow>();
const tone = (n: number) => (n > 0 ? 'text-green-5' : n < 0 ? 'text-red-5' : undefined);

/** The account's open positions on the markets the client lists. */
export function PositionsTable({ param }: { param: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const positions = usePositions(param);
  const allowed = useAppStore(selectAllowedMarketIds) as ReadonlySet<number>;
  const perps = useAppStore(selectPerpsOrderBookMetas);
  const rows = useMemo<PositionRow[]>(
    () =>
      Object.entries(positions.data?.positions ?? {})
        .map(([id, p]) => [Number(id), p] as const)
        .filter(([id]) => allowed.has(id) && perps[id])
        .sort(([a], [b]) => a - b)
        .map(([id, p]) => ({
          market: perps[id].symbol,
          side: String(p.side ?? '').toUpperCase(),
          size: formatSize(Math.abs(p.size ?? NaN), perps[id], false),
          entryPrice: formatMarketPrice(p.entry_price ?? NaN, perps[id]),
          pnl: p.pnl ?? NaN,
        })),
    [positions.data, allowed, perps],
  );
  const columns = useMemo(
    () => [
      column.accessor('market', { header: t('market'), size: 80 }),
      column.accessor('side', {
        header: t('side'),
        cell: (c) => <span className={c.getValue() === 'LONG' ? 'text-green-5' : 'text-red-5'}>{c.getValue()}</span>,
        size: 70,
      }),
      column.accessor('size', { header: t('size'), size: 100 }),
      column.accessor('entryPrice', { header: t('entry_price'), size: 100 }),
      column.accessor('pnl', {
        header: t('pnl'),
        cell: (c) => <span className={mergeClassNames(tone(c.getValue()))}>{formatCurrency(c.getValue())}</span>,
        size: 100,
      }),
    ],
    [t],
  );
  const table = useReactTable({ data: rows, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return (
    <TablePanel
      title={t('positions')}
      table={table}
      isLoading={positions.isPending}
      empty={<TableEmptyState type="positions" className={isMobile ? 'h-108' : undefined} />}
      testId="account-positions"
    />
  );
}

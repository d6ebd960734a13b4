import {
  createColumnHelper,
  getCoreRowModel,
  getSortedRowModel,
  useReactTable,
  type SortingState,
  type Updater,
} from '@tanstack/react-table';
import { createElement, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMarketPrice, formatTwoSidedUsd } from '../../../core/format/numberFormat';
import type { MarketScale } from '../../../trading/referenceData/types';
import { usePreference } from '../../../core/preferences/usePreference';
import { MarketSymbolCell } from './MarketSymbolCell';
import { filterByIds } from '../../../app/ui/useFilterByIds';
import { getSearchMatchRank, searchByQuery } from '../../../stream/search/searchByQuery';

export interface MarketRow {
  market: MarketScale;
  symbol: string;
  markPrice?: string | number;
  indexPrice?: string | number;
  openInterest: number;
  fundingRate: number;
  searchRank?: number;
  onRowClick?: () => void;
  rowClassName?: string;
}

const column = createColumnHelper<MarketRow>();
const byNumber = (a: unknown, b: unknown) => Number(a) - Number(b);

/** The last stored entry that is not the search rank: the table's stored sort. */
export function storedSortOf(
  columns: readonly { id?: string }[],
  stored: readonly { id: string; desc: boolean }[] | undefined,
): SortingState {
  const kept = filterByIds(columns, stored).filter((e) => e.id !== 'searchRank');
  return kept.length ? [kept[kept.length - 1]] : [];
}

/** The markets table: search ranks the rows until a column is picked for that search text. */
export function useExplorerMarketsTable(rows: MarketRow[], searchText: string) {
  const { t } = useTranslation();
  const [stored, setStored] = usePreference('tableSortingExplorerMarkets');
  const trimmed = searchText.trim();
  const [pickedFor, setPickedFor] = useState<string | null>(null);

  const data = useMemo(() => {
    if (!trimmed) return rows;
    return searchByQuery(rows, trimmed, t, (r) => r.symbol).map((r) => ({ ...r, searchRank: getSearchMatchRank(r.symbol, trimmed, t) }));
  }, [rows, trimmed, t]);

  const columns = useMemo(
    () => [
      column.accessor('searchRank', { header: '', size: 0, sortDescFirst: false }),
      column.accessor('symbol', {
        header: t('name'),
        size: 100,
        sortDescFirst: false,
        sortingFn: 'text',
        cell: (c) => createElement(MarketSymbolCell, { symbol: c.row.original.symbol, spot: c.row.original.market.market_type === 'spot' }),
      }),
      column.accessor('markPrice', {
        header: t('mark_price'),
        size: 100,
        sortDescFirst: true,
        sortingFn: (a, b) => byNumber(a.original.markPrice, b.original.markPrice),
        cell: (c) => formatMarketPrice(c.getValue() ?? 0, c.row.original.market),
      }),
      column.accessor('indexPrice', {
        header: t('index_price'),
        size: 100,
        sortDescFirst: true,
        sortingFn: (a, b) => byNumber(a.original.indexPrice, b.original.indexPrice),
        cell: (c) => formatMarketPrice(c.getValue() ?? 0, c.row.original.market),
      }),
      column.accessor('openInterest', {
        header: t('open_interest'),
        size: 100,
        sortDescFirst: true,
        cell: (c) => formatTwoSidedUsd(c.getValue()),
      }),
      column.accessor('fundingRate', { header: t('funding_rate'), size: 100, sortDescFirst: true, cell: (c) => `${c.getValue()}%` }),
    ],
    [t],
  );

  const storedSort = useMemo(() => storedSortOf(columns, stored), [columns, stored]);
  const ranking = trimmed !== '' && pickedFor !== trimmed;
  const sorting: SortingState = ranking ? [{ id: 'searchRank', desc: false }] : storedSort;

  const onSortingChange = (updater: Updater<SortingState>) => {
    const next = typeof updater === 'function' ? updater(sorting) : updater;
    const picked = next.filter((e) => e.id !== 'searchRank');
    if (picked.length) setStored([picked[picked.length - 1]]);
    setPickedFor(trimmed);
  };

  return useReactTable({
    data,
    columns,
    state: { sorting, columnVisibility: { searchRank: false } },
    onSortingChange,
    enableSortingRemoval: false,
    enableMultiSort: false,
    getCoreRowModel: getCoreRowModel(),
    getSortedRowModel: getSortedRowModel(),
  });
}

// The markets page's table: virtualised rows, favourite-first sorting through the header buttons,
// and the fade cues that tell more rows lie below.
import { getCoreRowModel, useReactTable, type ColumnDef, type SortingState, type Updater } from '@tanstack/react-table';
import { memo, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Throttled } from '../../../app/ui/Throttled';
import { useResponsive } from '../../../app/ui/responsive';
import { VirtualTable, type VirtualRowExtras } from '../../../app/ui/VirtualTable';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { formatCurrency, formatMarketPrice } from '../../../core/format/numberFormat';
import type { Market } from '../../../trading/referenceData/types';
import type { SortChoice, SortKey } from '../../../app/markets/sortRows';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import { ScrollSync } from '../shared/ScrollSync';
import { SymbolCell } from '../shared/SymbolCell';
import { changeTone, formatEightHourFunding, formatSignedPercent } from './marketsTable';

export type MarketColumnId = SortKey | 'earningsDate';
type Values = Partial<Record<SortKey, number | null>>;
interface MarketTableRow {
  market: Market;
  values: Values;
  earningsDate: Date | null;
}
type Row = MarketTableRow & VirtualRowExtras;

const HEADERS: Record<MarketColumnId, string> = {
  symbol: 'market',
  lastTradePrice: 'last_price',
  dailyPriceChange: '24h',
  indexPrice: 'index_price',
  markPrice: 'mark_price',
  dailyQuoteVolume: 'volume',
  openInterest: 'open_interest',
  currentFundingRate: '8hr_funding',
  earningsDate: 'upcoming_earnings',
};
const earningsDay = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });
const MemoSymbolCell = memo(SymbolCell);

function Change({ value, placeholder }: { value: number | null | undefined; placeholder: boolean }) {
  const v = value ?? null;
  return (
    <span className={placeholder || v === null ? undefined : changeTone(formatSignedPercent(v))}>
      {placeholder ? '-' : formatSignedPercent(v)}
    </span>
  );
}

function cellOf(id: MarketColumnId, { market, values, earningsDate }: MarketTableRow, isMobile: boolean) {
  const placeholder = isPlaceholderMarket(market);
  const price = (v: number | null | undefined) => (v === null || v === undefined ? '-' : formatMarketPrice(v, market));
  switch (id) {
    case 'symbol':
      return <MemoSymbolCell market={market} />;
    case 'lastTradePrice': {
      const text = placeholder ? '-' : price(values.lastTradePrice);
      if (!isMobile) return text;
      return (
        <span className="qi-cell-pair">
          <span>{text}</span>
          <Change value={values.dailyPriceChange} placeholder={placeholder} />
        </span>
      );
    }
    case 'dailyPriceChange':
      return <Change value={values.dailyPriceChange} placeholder={placeholder} />;
    case 'indexPrice':
    case 'markPrice':
      return price(values[id]);
    case 'dailyQuoteVolume':
      return placeholder || values.dailyQuoteVolume == null ? '-' : formatCurrency(values.dailyQuoteVolume, true, 2, true);
    case 'openInterest':
      return values.openInterest == null || market.market_type === 'spot' ? '-' : formatCurrency(values.openInterest, true, 2, true);
    case 'currentFundingRate':
      return market.market_type === 'spot' ? '-' : formatEightHourFunding(values.currentFundingRate ?? null);
    case 'earningsDate':
      return earningsDate ? earningsDay.format(earningsDate) : '-';
  }
}

interface BodyProps {
  rows: MarketTableRow[];
  columns: MarketColumnId[];
  picked: SortChoice | null;
  onPick: (id: MarketColumnId) => void;
  onOpen: (market: Market) => void;
}

function TableBody({ rows, columns, picked, onPick, onOpen }: BodyProps) {
  const { t } = useTranslation();
  // The layout follows the window at once; only the rows are throttled.
  const { isMobile } = useResponsive();
  const scroller = useRef<HTMLDivElement>(null);
  const [cue, setCue] = useState({ moreBelow: false, atBottom: true });
  // On phones the price column also carries the day's change and sorts by it.
  const sortIdOf = (id: MarketColumnId): MarketColumnId => (isMobile && id === 'lastTradePrice' ? 'dailyPriceChange' : id);
  const defs = useMemo<ColumnDef<Row>[]>(
    () =>
      columns.map((id) => {
        const mobilePair = isMobile && id === 'lastTradePrice';
        const header = mobilePair ? `${t('last_price')} / ${t('24h')}` : isMobile && id === 'openInterest' ? t('oi') : t(HEADERS[id]);
        return {
          id,
          header,
          // Sorting is the page's own; the earnings date has no sort value.
          accessorFn: (r: Row) => (id === 'earningsDate' ? null : (r.values[id] ?? null)),
          cell: (c) => cellOf(id, c.row.original, isMobile),
        };
      }),
    [columns, isMobile, t],
  );
  const data = useMemo<Row[]>(() => rows.map((r) => ({ ...r, onRowClick: () => onOpen(r.market) })), [rows, onOpen]);
  // The header arrow stands on the column whose sort key is the picked one.
  const shownColumn = picked ? columns.find((id) => sortIdOf(id) === picked.id) : undefined;
  const sorting: SortingState =
    shownColumn && picked
      ? [
          { id: 'favorite', desc: false },
          { id: shownColumn, desc: picked.desc },
        ]
      : [];
  const table = useReactTable({
    data,
    columns: defs,
    getCoreRowModel: getCoreRowModel(),
    getRowId: (r) => String(r.market.market_id),
    manualSorting: true,
    enableSortingRemoval: false,
    enableMultiSort: false,
    state: { sorting },
    onSortingChange: (updater: Updater<SortingState>) => {
      const next = typeof updater === 'function' ? updater(sorting) : updater;
      const id = next.find((s) => s.id !== 'favorite')?.id;
      const column = columns.find((c) => c === id);
      if (column) onPick(sortIdOf(column));
    },
  });
  return (
    <div
      className={mergeClassNames('qi-markets-table', !isMobile && cue.moreBelow && 'q-fade-bottom')}
      data-testid="markets-table"
      data-more-below={cue.moreBelow}
    >
      <VirtualTable table={table} variant="markets" height="auto" containerRef={scroller} overscan={8} />
      <ScrollSync
        target={scroller}
        onChange={(moreBelow, atBottom) =>
          setCue((c) => (c.moreBelow === moreBelow && c.atBottom === atBottom ? c : { moreBelow, atBottom }))
        }
      />
      {isMobile && !cue.atBottom && <div className="qi-bottom-gradient" data-testid="markets-bottom-gradient" aria-hidden="true" />}
    </div>
  );
}

/** Updates reach the screen at most every 500 ms; the first rows show at once. */
export function MarketsTable(props: BodyProps) {
  return (
    <Throttled duration={500}>
      <TableBody {...props} />
    </Throttled>
  );
}

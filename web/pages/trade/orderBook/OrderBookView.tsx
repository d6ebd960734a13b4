import { memo, useEffect, useMemo, useRef, useState, type CSSProperties } from 'react';
import { markFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { useTranslation } from 'react-i18next';
import { useResponsive } from '../../../app/ui/responsive';
import { ExchangeUnreachableNote } from '../../../app/ui/Pending';
import { limitCounterpartKind } from '../../../trading/orderModel/limitCounterpart';
import { formatMarketPrice } from '../../../core/format/numberFormat';
import { getBaseSymbol, getQuoteSymbol } from '../../../core/format/marketSymbols';
import { useStore } from 'zustand';
import { setLimitPrice, setPinnedInput, useAppStore, type AppState } from '../../../core/store';
import type { GroupedLevel } from '../../../trading/orderBook/grouping';
import type { Market } from '../../../trading/referenceData/types';
import {
  selectBestPrice,
  selectDisplayOrderBook,
  selectIsOrderBookLoading,
  selectMidPrice,
  selectSpread,
  selectSpreadPercentage,
} from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket, selectCurrentMarketOrderBookMultiplier, trailingZeros } from '../../../core/selectors/marketSelectors';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import { useElementExtent } from '../shared/useElementExtent';
import { paintApartStore } from '../shared/paintApart';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import {
  bidAskShares,
  freshPrices,
  INITIAL_LEVELS,
  levelsForHeight,
  MOBILE_LEVELS,
  skeletonRowsForHeight,
  spreadIndentCh,
  type BookSide,
} from './bookGeometry';
import { OrderRow, rowLevel, type RowActions } from './OrderRow';

export interface OrderBookViewProps {
  selectedSide: BookSide;
  isAmountInBase: boolean;
  isTotalSelected?: boolean;
}

// A moved book paints in a frame of its own, after the rest of its flush; the first rows show at once.
const bookStore = paintApartStore((state, previous) => state.orderBook !== previous.orderBook && previous.orderBook !== null);
const useBookStore = <T,>(selector: (s: AppState) => T): T => useStore(bookStore, selector);

function useRowActions(market: Market | undefined): RowActions {
  const obSetSize = useBookStore((s) => !!s.preferences.obSetSize);
  return useMemo(() => {
    const onPrice = (price: number) => {
      if (!market) return;
      const state = useAppStore.getState();
      const kind = state.preferences.orderType;
      const counterpart = limitCounterpartKind(kind);
      if (counterpart) state.setPreference('orderType', counterpart);
      setLimitPrice(price.toFixed(market.price_decimals));
    };
    const onTotal =
      obSetSize && market ? (totalBase: number) => setPinnedInput('base', totalBase.toFixed(market.size_decimals)) : undefined;
    return { onPrice, onTotal };
  }, [market, obSetSize]);
}

export function OrderBookView({ selectedSide, isAmountInBase, isTotalSelected = false }: OrderBookViewProps) {
  const { isMobile } = useResponsive();
  const market = useBookStore(selectCurrentMarket);
  const ratioBar = useLayoutStore((s) => s.layoutPreferences.orderBookAskBidRatio);
  const [boxRef, boxHeight] = useElementExtent<HTMLDivElement>('height');
  const count = isMobile ? MOBILE_LEVELS : boxHeight > 0 ? levelsForHeight(boxHeight, selectedSide, ratioBar) : INITIAL_LEVELS;
  const params = useMemo(() => ({ count }), [count]);
  const book = useBookStore((s) => selectDisplayOrderBook(s, params));
  const loading = useBookStore(selectIsOrderBookLoading);
  const grouping = useBookStore(selectCurrentMarketOrderBookMultiplier);
  const storedGrouping = useBookStore((s) => s.preferences.orderBookGroupBy[String(s.currentMarketId)]);
  const flashOn = useBookStore((s) => !!s.preferences.orderbookFlashAnimation);
  const spread = useBookStore(selectSpread);
  const spreadPct = useBookStore(selectSpreadPercentage);
  const mid = useBookStore(selectMidPrice);
  const formSideBest = useBookStore((s) => selectBestPrice(s));
  const actions = useRowActions(market);
  const [hoverPrice, setHoverPrice] = useState<number | null>(null);
  const { t } = useTranslation();
  const unreachable = useBookStore((s) => s.exchangeUnreachable);

  const bothSides = book.asks.length > 0 && book.bids.length > 0;
  // The book has drawn what it has: both sides, or a book that came in with a side empty, or a
  // placeholder market, which has none. What waits for the first screen then waits no longer.
  const settled = bothSides || (market !== undefined && (!loading || isPlaceholderMarket(market)));
  useEffect(() => {
    if (settled) markFirstScreenDrawn();
  }, [settled]);

  if (!market) return null;
  const showSkeleton = loading && !isPlaceholderMarket(market);
  const trimmed = trailingZeros(grouping);
  // Only the hovered row's tooltip reads it: with no row hovered the lists skip a moving mid.
  const reference = hoverPrice === null ? 0 : mid > 0 ? mid : formSideBest;
  const listProps = {
    market,
    trimmedDecimals: trimmed,
    isAmountInBase,
    isTotalSelected,
    isMobile,
    flashOn,
    referencePrice: reference,
    actions,
    hoverPrice,
    onHover: setHoverPrice,
  };
  const depthScale = { '--qt-ob-max': (isAmountInBase ? book.maxTotalBase : book.maxTotalQuote) || 1 } as CSSProperties;
  const unit = isAmountInBase ? getBaseSymbol(market) : getQuoteSymbol(market);
  const ratio = ratioBar && bothSides && (isMobile || selectedSide === 'all') && (
    <BidAskRatioBar bidsTotalBase={book.bids.at(-1)?.totalBase ?? 0} asksTotalBase={book.asks.at(-1)?.totalBase ?? 0} />
  );
  // The lists forget their flash memory when the grouping changes.
  const listKey = `${market.market_id}:${storedGrouping ?? 'default'}`;

  if (isMobile) {
    return (
      <div className="qt-ob qt-ob-mobile" data-testid="order-book" style={depthScale}>
        {bothSides && (
          <div className="qt-ob-spread-line">
            {formatMarketPrice(spread, market)} {t('spread')} {spreadPct.toFixed(3)}%
          </div>
        )}
        <div className="qt-ob-head">
          <span>{t('bid_price')}</span>
          <span>
            {t(isTotalSelected ? 'total' : 'size')} <span className="qt-badge">{unit}</span>
          </span>
          <span>{t('ask_price')}</span>
        </div>
        {showSkeleton && unreachable ? (
          <ExchangeUnreachableNote />
        ) : showSkeleton ? (
          <Skeleton rows={12} cells={2} />
        ) : (
          <div className="qt-ob-mobile-body">
            <OrderBookList key={`b${listKey}`} rows={book.bids} isAsk={false} reverseCols {...listProps} />
            <OrderBookList key={`a${listKey}`} rows={book.asks} isAsk reverseCols={false} {...listProps} />
          </div>
        )}
        {ratio}
      </div>
    );
  }

  return (
    <div className="qt-ob" data-testid="order-book" data-levels={count} ref={boxRef} style={depthScale}>
      <div className="qt-ob-head">
        <span>{t('price')}</span>
        <span>
          {t('size')} <span className="qt-badge">{unit}</span>
        </span>
        <span className="q-text-right">{t('total')}</span>
      </div>
      <div className="qt-ob-body">
        {showSkeleton && unreachable ? (
          <ExchangeUnreachableNote />
        ) : showSkeleton ? (
          <Skeleton rows={skeletonRowsForHeight(boxHeight)} cells={3} />
        ) : (
          <>
            {selectedSide !== 'bids' && (
              <div className="qt-ob-half qt-ob-asks">
                <OrderBookList key={`a${listKey}`} rows={book.asks} isAsk reverseCols={false} {...listProps} />
              </div>
            )}
            {selectedSide === 'all' && bothSides && (
              <div className="qt-ob-spread" data-testid="ob-spread">
                <span
                  style={{
                    paddingLeft: `${spreadIndentCh({ grouping, priceDecimals: market.price_decimals, marketId: market.market_id, bestPrice: book.asks[0]?.price ?? book.bids[0]?.price ?? 0 })}ch`,
                  }}
                >
                  {formatMarketPrice(spread, market)}
                </span>
                <span>{t('spread')}</span>
                <span data-testid="ob-spread-pct">{spreadPct.toFixed(3)}%</span>
              </div>
            )}
            {selectedSide !== 'asks' && (
              <div className="qt-ob-half qt-ob-bids">
                <OrderBookList key={`b${listKey}`} rows={book.bids} isAsk={false} reverseCols={false} {...listProps} />
              </div>
            )}
          </>
        )}
      </div>
      {ratio}
    </div>
  );
}

interface ListProps {
  rows: readonly GroupedLevel[];
  isAsk: boolean;
  reverseCols: boolean;
  market: Market;
  trimmedDecimals: number;
  isAmountInBase: boolean;
  isTotalSelected: boolean;
  isMobile: boolean;
  flashOn: boolean;
  referencePrice: number;
  actions: RowActions;
  hoverPrice: number | null;
  onHover(price: number | null): void;
}

const OrderBookList = memo(function OrderBookList(p: ListProps) {
  const isAsk = p.isAsk;
  // Flash memory per rows object, so a repeated render of the same rows never clears a flash.
  const memory = useRef<{ rows: readonly GroupedLevel[] | null; prices: Set<number> | null; fresh: Set<number> }>({
    rows: null,
    prices: null,
    fresh: new Set(),
  });
  if (memory.current.rows !== p.rows) {
    const prices = p.rows.map((r) => r.price);
    memory.current = {
      rows: p.rows,
      prices: new Set(prices),
      fresh: p.flashOn ? freshPrices(memory.current.prices, prices) : new Set(),
    };
  }
  const fresh = memory.current.fresh;
  // Desktop lists run from the farthest level to the best, so the best sits next to the spread.
  const ordered = !p.isMobile && p.isAsk ? [...p.rows].reverse() : p.rows;
  const hoverIndex = p.hoverPrice === null ? -1 : ordered.findIndex((r) => r.price === p.hoverPrice);
  const tintedFrom = hoverIndex < 0 ? -1 : p.isAsk && !p.isMobile ? hoverIndex : 0;
  const tintedTo = hoverIndex < 0 ? -1 : p.isAsk && !p.isMobile ? ordered.length - 1 : hoverIndex;
  // Rows are keyed by price so they keep their identity as the book moves; a repeated price
  // (a book that arrived out of order) still gets a key of its own rather than a stale row.
  const seen = new Set<number>();
  const keyOf = (price: number, i: number) => (seen.has(price) ? `${price}#${i}` : (seen.add(price), String(price)));
  return (
    <div className={isAsk ? 'qt-ob-list qt-ob-list-asks' : 'qt-ob-list qt-ob-list-bids'}>
      {ordered.map((row, i) => (
        <OrderRow
          key={keyOf(row.price, i)}
          {...rowLevel(row)}
          isAsk={isAsk}
          market={p.market}
          trimmedDecimals={p.trimmedDecimals}
          isAmountInBase={p.isAmountInBase}
          isTotalSelected={p.isTotalSelected}
          reverseCols={p.reverseCols}
          isMobile={p.isMobile}
          flash={fresh.has(row.price)}
          tinted={i >= tintedFrom && i <= tintedTo && tintedFrom >= 0}
          hovered={i === hoverIndex}
          referencePrice={i === hoverIndex ? p.referencePrice : 0}
          actions={p.actions}
          onHover={p.onHover}
        />
      ))}
    </div>
  );
});

function Skeleton({ rows, cells }: { rows: number; cells: number }) {
  return (
    <div className="qt-ob-skeleton" data-testid="ob-skeleton">
      {Array.from({ length: rows }, (_, i) => (
        <div key={i} className="qt-ob-row">
          {Array.from({ length: cells }, (_, j) => (
            <span key={j} className="qt-shimmer" />
          ))}
        </div>
      ))}
    </div>
  );
}

function BidAskRatioBar({ bidsTotalBase, asksTotalBase }: { bidsTotalBase: number; asksTotalBase: number }) {
  const { bid, ask } = bidAskShares(bidsTotalBase, asksTotalBase);
  return (
    <div className="qt-ratio" data-testid="ob-ratio">
      <span className="qt-ratio-bid" style={{ flexGrow: Math.max(bid, 0.001) }}>
        {bid}%
      </span>
      <span className="qt-ratio-ask" style={{ flexGrow: Math.max(ask, 0.001) }}>
        {ask}%
      </span>
    </div>
  );
}

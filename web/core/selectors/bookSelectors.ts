import { selectActiveOrdersByMarketId, selectPosition } from './accountSelectors';
import { createAppSelector, selectorName } from './createAppSelector';
import { selectCountParam, selectPercentageRangeParam, type SelectorParams } from './params';
import type { AppState } from '../store';
import { computeDepthSeries } from '../../trading/orderBook/depth';
import { groupOrderBookLevels, type BookUserOrder, type GroupedBook } from '../../trading/orderBook/grouping';
import { keepUnchangedLevels } from '../../trading/orderBook/unchangedLevels';
import {
  computeBestPrices,
  computeMarketOrderPrice,
  computeMidPrice,
  computeSpread,
  computeSpreadPercentage,
} from '../../trading/orderBook/marketPrice';
import { filterTradesBySize } from '../../trading/orderBook/tradeFilter';
import type { BookLevel, OrderBook } from '../../trading/orderBook/types';
import { sumSizes } from '../../trading/orderBook/walk';
import { applyPercentOffset } from '../../trading/orderModel/formMapping';
import type { Market } from '../../trading/referenceData/types';
import type { TradeRecord } from '../../trading/presentation/types';
import { selectCurrentMarket, selectCurrentMarketMarketTradesFilterBy, selectCurrentMarketOrderBookMultiplier } from './marketSelectors';
import { selectIsShort } from './orderFormSelectors';

const EMPTY_BOOK: OrderBook = Object.freeze({ asks: [], bids: [] });

export const selectOrderBook = (s: AppState): OrderBook => s.orderBook ?? EMPTY_BOOK;
export const selectIsOrderBookLoading = (s: AppState) => s.orderBook === null;

/** Whether the order sells: the form's side, or for the close form the side opposite the position. */
function selectIsSellParam(s: AppState, p?: SelectorParams & { isAsk?: boolean }): boolean {
  if (p?.isAsk !== undefined) return p.isAsk;
  if (s.displayedForm.type === 'closePosition') {
    const position = selectPosition(s, { marketId: p?.marketId ?? s.currentMarketId });
    if (position) return Number(position.sign) > 0;
  }
  return selectIsShort(s, p);
}

/** The side an order takes: asks for a buy, bids for a sell. */
export const selectOrderBookOrders = (s: AppState, p?: SelectorParams & { isAsk?: boolean }): readonly BookLevel[] => {
  const book = selectOrderBook(s);
  return selectIsSellParam(s, p) ? book.bids : book.asks;
};

export const selectBestPrice = (s: AppState, p?: SelectorParams & { isAsk?: boolean }) => selectOrderBookOrders(s, p)[0]?.price ?? 0;
export const selectAvailableLiquidity = (s: AppState, p?: SelectorParams & { isAsk?: boolean }) => sumSizes(selectOrderBookOrders(s, p));

export const selectMidPrice = (s: AppState) => computeMidPrice(selectOrderBook(s));
export const selectBestPrices = createAppSelector([selectOrderBook], selectorName('selectBestPrices', computeBestPrices));
export const selectSpread = (s: AppState) => computeSpread(selectOrderBook(s));
export const selectSpreadPercentage = (s: AppState) => computeSpreadPercentage(selectOrderBook(s));

export const selectMarketOrderPrice = (s: AppState, p?: SelectorParams & { isAsk?: boolean }) =>
  computeMarketOrderPrice(s.preferences.maxSlippage, selectIsSellParam(s, p), selectOrderBookOrders(s, p));

/** The best taking price moved by 100 %: twice it for a buy, 0 for a sell. */
export const selectTWAPOrderPrice = (s: AppState, p?: SelectorParams & { isAsk?: boolean }) =>
  applyPercentOffset(100, selectIsSellParam(s, p), selectBestPrice(s, p));

const DEFAULT_ROWS = 20;
const EMPTY_GROUPED_BOOK: GroupedBook = Object.freeze({ asks: [], bids: [], maxTotalBase: 0, maxTotalQuote: 0 });

const selectCurrentMarketOpenOrders = (s: AppState) => selectActiveOrdersByMarketId(s, { marketId: s.currentMarketId });

// The last book shown at each size: a flush that leaves a level as it was hands the rows out
// again as the same objects, so a row drawn from one skips its render. A few sizes, as many as
// book views can be open at once.
const lastDisplayBooks = new Map<string, GroupedBook>();
const LAST_DISPLAY_BOOKS = 5;

function keepShownLevels(count: number, range: number | undefined, fresh: GroupedBook): GroupedBook {
  const key = `${count}|${range}`;
  const kept = keepUnchangedLevels(lastDisplayBooks.get(key), fresh);
  lastDisplayBooks.delete(key);
  lastDisplayBooks.set(key, kept);
  if (lastDisplayBooks.size > LAST_DISPLAY_BOOKS) lastDisplayBooks.delete(lastDisplayBooks.keys().next().value!);
  return kept;
}

export const selectDisplayOrderBook = createAppSelector(
  [
    selectOrderBook,
    selectCurrentMarket,
    selectCurrentMarketOrderBookMultiplier,
    selectCurrentMarketOpenOrders,
    selectCountParam,
    selectPercentageRangeParam,
  ],
  selectorName(
    'selectDisplayOrderBook',
    (
      book: OrderBook,
      market: Market | undefined,
      step: number,
      orders: readonly unknown[],
      count: number | undefined,
      range: number | undefined,
    ): GroupedBook => {
      if (!market) return EMPTY_GROUPED_BOOK;
      const rows = count ?? DEFAULT_ROWS;
      return keepShownLevels(rows, range, groupOrderBookLevels(book, market, step, orders as readonly BookUserOrder[], rows, range));
    },
  ),
);

export const selectDepthChartData = createAppSelector(
  [selectOrderBook, selectMidPrice],
  selectorName('selectDepthChartData', computeDepthSeries),
);

const selectPublicTrades = (s: AppState) => s.trades;
const selectLiquidationTrades = (s: AppState) => s.liquidationTrades;

export const selectDisplayMarketTrades = createAppSelector(
  [selectPublicTrades, selectCurrentMarket, selectCurrentMarketMarketTradesFilterBy],
  selectorName('selectDisplayMarketTrades', (trades: TradeRecord[] | null, market: Market | undefined, filterBy: number) =>
    filterTradesBySize(trades, market?.size_decimals ?? 0, filterBy),
  ),
);

export const selectDisplayLiquidationTrades = createAppSelector(
  [selectLiquidationTrades, selectCurrentMarket, selectCurrentMarketMarketTradesFilterBy],
  selectorName('selectDisplayLiquidationTrades', (trades: TradeRecord[] | null, market: Market | undefined, filterBy: number) =>
    filterTradesBySize(trades, market?.size_decimals ?? 0, filterBy),
  ),
);

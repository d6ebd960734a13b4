// Market-wide data waits here and reaches the store in one update per flush period.
import { coreConfig } from '../../core/init/coreConfig';
import { shallow } from 'zustand/shallow';
import { useAppStore } from '../../core/store';
import type { IdMap, PoolInfo } from '../../core/store/types';
import type { OrderBookState } from '../../core/store/slices/marketDataSlice';
import type { TradeRecord } from '../../trading/presentation/types';
import type { AssetStats, MarketStats } from '../../trading/referenceData/types';
import type { ChartBar } from '../candles/chartBar';
import { resolutionToCandleChannel } from '../../trading/candles/resolution';
import { mergeLiquidationTrades, mergeOrderBook, mergePublicTrades } from './mergeRules';

export const buffers = {
  marketId: -1,
  bookDelta: { asks: [], bids: [] } as OrderBookState,
  publicTrades: [] as TradeRecord[],
  liquidationTrades: [] as TradeRecord[],
  candles: new Map<string, ChartBar>(),
  perpsStats: {} as IdMap<MarketStats>,
  spotStats: {} as IdMap<MarketStats>,
  assetStats: {} as IdMap<AssetStats>,
  poolInfo: {} as IdMap<PoolInfo>,
  height: null as number | null,
};

const hasKeys = (o: object) => {
  for (const _ in o) return true;
  return false;
};

export function bufferBookDelta(delta: Partial<OrderBookState>) {
  buffers.bookDelta = mergeOrderBook(delta, buffers.bookDelta, true);
}
export const clearBookDelta = () => (buffers.bookDelta = { asks: [], bids: [] });

export function bufferTrades(trades?: TradeRecord[] | null, liquidations?: TradeRecord[] | null) {
  if (trades) buffers.publicTrades = mergePublicTrades(trades, buffers.publicTrades);
  if (liquidations) buffers.liquidationTrades = mergeLiquidationTrades(liquidations, buffers.liquidationTrades);
}
export function clearTradeBuffers() {
  buffers.publicTrades = [];
  buffers.liquidationTrades = [];
}

/** A later update of the same candle replaces the buffered one. */
export function bufferCandle(bar: ChartBar) {
  buffers.candles.set(`${bar.marketId}|${bar.resolution}|${bar.time}`, bar);
}
export const clearPendingCandles = () => buffers.candles.clear();

/** Drops everything pending for the previous market and blanks its data until new snapshots arrive. */
export function resetMarketBuffers(marketId: number) {
  buffers.marketId = marketId;
  clearBookDelta();
  clearTradeBuffers();
  clearPendingCandles();
  useAppStore.setState({ trades: null, liquidationTrades: null, newCandlesticks: null, orderBook: null });
}

function isEmpty(): boolean {
  const b = buffers;
  return (
    b.bookDelta.asks.length === 0 &&
    b.bookDelta.bids.length === 0 &&
    b.publicTrades.length === 0 &&
    b.liquidationTrades.length === 0 &&
    b.candles.size === 0 &&
    !hasKeys(b.perpsStats) &&
    !hasKeys(b.spotStats) &&
    !hasKeys(b.assetStats) &&
    !hasKeys(b.poolInfo) &&
    b.height === null
  );
}

// While the page is hidden, what only the market screens draw (book, trades, candles) stays
// here, merged, and reaches the store the moment the page shows again: nothing re-renders for
// nobody. Prices, the height and pool figures keep flowing (the tab title shows the price).
const pageHidden = () => typeof document !== 'undefined' && document.hidden;
/** Book levels held past this (a long hidden spell of a wandering book) go out anyway. */
const MAX_HELD_BOOK_LEVELS = 1_000;
/** While hidden, what keeps flowing goes out this seldom: the title still follows the price,
 *  and the screens nobody sees are not redrawn twice a second. */
const HIDDEN_FLUSH_INTERVAL_MS = 2_000;
let lastFlushAt = 0;

/**
 * The stored map with the buffered entries that differ from it; undefined when none does. The
 * exchange repeats unchanged statistics, and an unchanged entry keeps its object, so the
 * selectors over it and the screens that read them stay as they are.
 */
function withChanges<T extends object>(stored: IdMap<T>, buffered: IdMap<T>): IdMap<T> | undefined {
  let merged: IdMap<T> | undefined;
  for (const [id, entry] of Object.entries(buffered)) {
    if (stored[id] !== undefined && shallow(stored[id], entry)) continue;
    merged ??= { ...stored };
    merged[id] = entry;
  }
  return merged;
}

function holdsOnlyScreenData(): boolean {
  const b = buffers;
  return !hasKeys(b.perpsStats) && !hasKeys(b.spotStats) && !hasKeys(b.assetStats) && !hasKeys(b.poolInfo) && b.height === null;
}

export function flushStreamBuffers() {
  if (isEmpty()) return;
  const b = buffers;
  const screens = !pageHidden() || b.bookDelta.asks.length + b.bookDelta.bids.length > MAX_HELD_BOOK_LEVELS;
  if (!screens && (holdsOnlyScreenData() || Date.now() - lastFlushAt < HIDDEN_FLUSH_INTERVAL_MS)) return;
  lastFlushAt = Date.now();
  const s = useAppStore.getState();
  const next: Partial<typeof s> = {};
  if (hasKeys(b.poolInfo)) {
    const accounts = { ...s.accounts };
    for (const [a, info] of Object.entries(b.poolInfo)) accounts[a] = { ...accounts[a], poolInfo: info };
    next.accounts = accounts;
  }
  if (screens && b.candles.size > 0) {
    const period = resolutionToCandleChannel(s.preferences.candlestickResolution);
    const bars = [...b.candles.values()].filter((c) => c.marketId === s.currentMarketId && c.resolution === period);
    if (bars.length > 0) next.newCandlesticks = bars;
  }
  if (screens && (b.bookDelta.asks.length > 0 || b.bookDelta.bids.length > 0) && s.orderBook) {
    next.orderBook = mergeOrderBook(b.bookDelta, s.orderBook, false);
  }
  if (screens && b.publicTrades.length > 0) next.trades = mergePublicTrades(b.publicTrades, s.trades);
  if (screens && b.liquidationTrades.length > 0) next.liquidationTrades = mergeLiquidationTrades(b.liquidationTrades, s.liquidationTrades);
  const perps = withChanges(s.perpsMarketsStats, b.perpsStats);
  if (perps) next.perpsMarketsStats = perps;
  const spot = withChanges(s.spotMarketsStats, b.spotStats);
  if (spot) next.spotMarketsStats = spot;
  const assets = withChanges(s.assetsStats, b.assetStats);
  if (assets) next.assetsStats = assets;
  if (b.height !== null && b.height !== s.height) next.height = b.height;
  // Buffers that came to nothing (candles of another period, a delta with no book to merge
  // into) wake no subscriber: an empty update would still notify every screen.
  if (hasKeys(next)) useAppStore.setState(next);
  if (screens) {
    clearBookDelta();
    clearTradeBuffers();
    clearPendingCandles();
  }
  b.perpsStats = {};
  b.spotStats = {};
  b.assetStats = {};
  b.poolInfo = {};
  b.height = null;
}

let flushTimer: ReturnType<typeof setInterval> | null = null;

/** Runs for the page's lifetime once the first snapshot has arrived. */
export function startStreamFlush() {
  if (flushTimer !== null) return;
  flushTimer = setInterval(flushStreamBuffers, coreConfig.websocketConfigParam.throttleInterval);
  if (typeof document !== 'undefined') document.addEventListener('visibilitychange', flushWhenShown);
}

function flushWhenShown() {
  if (!pageHidden()) flushStreamBuffers();
}

/** Tests only: back to the page's initial state. */
export function resetStreamBuffersForTest() {
  if (flushTimer !== null) clearInterval(flushTimer);
  flushTimer = null;
  lastFlushAt = 0;
  if (typeof document !== 'undefined') document.removeEventListener('visibilitychange', flushWhenShown);
  buffers.marketId = -1;
  clearBookDelta();
  clearTradeBuffers();
  clearPendingCandles();
  buffers.perpsStats = {};
  buffers.spotStats = {};
  buffers.assetStats = {};
  buffers.poolInfo = {};
  buffers.height = null;
}

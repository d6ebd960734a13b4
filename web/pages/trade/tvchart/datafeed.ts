// The program's side of the chart kit's datafeed: symbols, history, live bars and fill marks.
import { captureException } from '../../../core/errorReporting/errorReporter';
import type { AppState } from '../../../core/store';
import { formatPriceFixed } from '../../../core/format/numberFormat';
import type { ChartBar } from '../../../stream/candles/chartBar';
import { fetchChartBars } from '../../../stream/candles/fetchChartBars';
import { resolutionToCandleChannel } from '../../../trading/candles/resolution';
import { selectNewCandlesticks } from '../../../core/selectors/marketSelectors';
import { isAccountRegistered } from '../../../tx/auth/registration';
import {
  selectChartAccountIndex,
  selectChartMarketById,
  selectChartMarketBySymbol,
  selectChartMarkets,
  selectChartPreferences,
  selectChartToken,
  selectCurrentMarketId,
} from './chartSelectors';
import { buildFillMarks, type ChartMark } from './fillMarks';
import { chartBarsRequest, takeFirstBars } from './firstBars';
import { pickLiveBars } from './liveBars';
import { fetchMarkOrders } from './markOrders';
import { datafeedConfiguration, searchMarkets, symbolInfoOf, type SymbolInfo } from './symbolInfo';
import { barKey, barKeyOfListener, parseTicker } from './ticker';

export interface ChartStore {
  getState(): AppState;
  subscribe(listener: (state: AppState, prev: AppState) => void): () => void;
}
export type LastBars = Map<string, ChartBar>;
export interface PeriodParams {
  from: number;
  to: number;
  countBack: number;
  firstDataRequest: boolean;
}
type KitSymbol = Partial<SymbolInfo> & { name: string };

const listeners = new Map<string, () => void>();

export function subscribeLiveBars(
  store: ChartStore,
  lastBars: LastBars,
  symbolInfo: KitSymbol,
  resolution: string,
  onRealtime: (bar: ChartBar) => void,
  listenerGuid: string,
) {
  if (!symbolInfo.ticker) return;
  const filter = { marketId: parseTicker(symbolInfo.ticker).marketId, period: resolutionToCandleChannel(resolution) };
  const key = barKey(symbolInfo.name, resolution);
  listeners.get(listenerGuid)?.();
  const stop = store.subscribe((s, prev) => {
    const candles = selectNewCandlesticks(s);
    if (!candles || candles.length === 0 || candles === selectNewCandlesticks(prev)) return;
    for (const bar of pickLiveBars(candles, filter, lastBars.get(key))) {
      lastBars.set(key, bar);
      onRealtime({ ...bar });
    }
  });
  listeners.set(listenerGuid, stop);
}

export function unsubscribeLiveBars(listenerGuid: string) {
  listeners.get(listenerGuid)?.();
  listeners.delete(listenerGuid);
}

// The kit takes these answers asynchronously; a microtask keeps them off the caller's stack
// without queueing behind the rest of a busy first render, as a timer would.
const nextTurn = (fn: () => void) => queueMicrotask(fn);

export function createChartDatafeed(store: ChartStore, lastBars: LastBars) {
  const state = () => store.getState();
  return {
    onReady(callback: (config: typeof datafeedConfiguration) => void) {
      nextTurn(() => callback(datafeedConfiguration));
    },
    searchSymbols(userInput: string, _exchange: string, symbolType: string, onResult: (items: unknown[]) => void) {
      const s = state();
      onResult(searchMarkets(selectChartMarkets(s), (m) => selectChartToken(s, m), userInput, symbolType));
    },
    resolveSymbol(symbolName: string, onResolve: (info: SymbolInfo) => void, onError?: (reason: string) => void) {
      const { symbol } = parseTicker(symbolName);
      const s = state();
      const market = selectChartMarketBySymbol(s, symbol);
      nextTurn(() => {
        if (!market) {
          const reason = `Order book meta not found for symbol: ${symbol}`;
          console.error(reason);
          onError?.(reason);
          return;
        }
        onResolve(symbolInfoOf(market, selectChartToken(s, market)));
      });
    },
    async getBars(
      symbolInfo: KitSymbol,
      resolution: string,
      period: PeriodParams,
      onHistory: (bars: ChartBar[], meta: { noData: boolean }) => void,
      onError: (reason: string) => void,
    ) {
      try {
        if (!symbolInfo.ticker) throw new Error('Symbol ticker is required');
        const { marketId } = parseTicker(symbolInfo.ticker);
        const request = chartBarsRequest(state(), marketId, resolution, period);
        const bars = await ((period.firstDataRequest && takeFirstBars(request)) || fetchChartBars(request));
        if (period.firstDataRequest && bars.length > 0) lastBars.set(barKey(symbolInfo.name, resolution), { ...bars[bars.length - 1] });
        onHistory(bars, { noData: bars.length === 0 });
      } catch (error) {
        captureException(error, { source: 'chartDatafeed.getBars' });
        onError(error instanceof Error ? error.message : String(error));
      }
    },
    async getMarks(symbolInfo: KitSymbol, from: number, to: number, onData: (marks: ChartMark[]) => void, resolution: string) {
      if (!symbolInfo.ticker) throw new Error('Symbol ticker is required');
      const s = state();
      const account = selectChartAccountIndex(s);
      if (!selectChartPreferences(s).showBuySellMarks || !isAccountRegistered(account)) {
        onData([]);
        return;
      }
      const { marketId } = parseTicker(symbolInfo.ticker);
      const market = selectChartMarketById(s, marketId);
      // The kit waits on every marks request, so an unknown market still gets its (empty) answer.
      if (!market) {
        onData([]);
        return;
      }
      const orders = await fetchMarkOrders(account, marketId, from, to);
      const marks = buildFillMarks(
        orders,
        {
          symbol: market.symbol,
          isSpot: market.market_type === 'spot',
          sizeDecimals: market.size_decimals,
          priceDecimals: market.price_decimals,
        },
        resolution,
        (v, d) => formatPriceFixed(v, { price_decimals: d }),
      );
      // A chart of another market than the trade page's gets no marks, but still an answer.
      onData(selectCurrentMarketId(state()) === marketId ? marks : []);
    },
    subscribeBars(symbolInfo: KitSymbol, resolution: string, onRealtime: (bar: ChartBar) => void, listenerGuid: string) {
      subscribeLiveBars(store, lastBars, symbolInfo, resolution, onRealtime, listenerGuid);
    },
    unsubscribeBars(listenerGuid: string) {
      lastBars.delete(barKeyOfListener(listenerGuid));
      unsubscribeLiveBars(listenerGuid);
    },
  };
}

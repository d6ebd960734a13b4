// The chart's first bars, asked for when the trade page's chunk arrives rather than when the
// chart has been built: the page's first render holds the thread for a long while, the answer
// would queue behind it, and the chart is the last part of the page to show.
import type { AppState } from '../../../core/store';
import { readLastSymbolForFirstChart } from '../../../core/storage/accessors';
import type { ChartBar } from '../../../stream/candles/chartBar';
import { fetchChartBars, type ChartBarsRequest } from '../../../stream/candles/fetchChartBars';
import { fromRouteSymbol } from '../../../trading/presentation';
import { RESOLUTION_MS, toSupportedResolution } from '../../../trading/candles/klineBars';
import { selectChartMarketById, selectChartMarketBySymbol, selectChartPreferences } from './chartSelectors';

/** The bars of the chart's first screen; a larger first request is not served from here. */
export const FIRST_BARS = 300;
// Older than this, the answer is asked for again.
const MAX_AGE_MS = 10_000;

/** What the chart asks the exchange for: its settings and the market's kind decide the sources. */
export function chartBarsRequest(s: AppState, marketId: number, resolution: string, period: ChartBarsRequest['period']): ChartBarsRequest {
  const prefs = selectChartPreferences(s);
  return {
    period,
    marketId,
    resolution,
    showRawPrices: prefs.showRawPrices,
    showMarkPriceCandles: prefs.showMarkPriceCandles,
    // Spot markets have no mark price: the chart's own market decides, not the trade page's.
    disableMarkPrice: selectChartMarketById(s, marketId)?.market_type === 'spot',
  };
}

/** The symbol the main chart opens on: the first chart's own, else the trade page's market. */
export const chartStartSymbol = (currentSymbol: string | undefined): string | undefined => readLastSymbolForFirstChart() ?? currentSymbol;

interface Prefetched {
  request: ChartBarsRequest;
  at: number;
  bars: Promise<ChartBar[]>;
}
let prefetched: Prefetched | undefined;

/** Starts the first request the chart will make for `symbol` at the stored resolution. */
export function prefetchFirstBars(s: AppState, symbol: string, now = Date.now()): void {
  const market = selectChartMarketBySymbol(s, symbol);
  if (!market) return;
  const resolution = toSupportedResolution(String(s.preferences.candlestickResolution ?? '5'));
  const barMs = RESOLUTION_MS[resolution];
  if (!barMs) return;
  const to = Math.floor(now / 1000);
  const request = chartBarsRequest(s, market.market_id, resolution, {
    from: to - Math.ceil((FIRST_BARS * barMs) / 1000),
    to,
    countBack: FIRST_BARS,
  });
  prefetched = { request, at: now, bars: fetchChartBars(request) };
  // A failure is the taker's to handle (it asks again); none is left unhandled meanwhile.
  prefetched.bars.catch(() => {});
}

/** On a /trade/:symbol page, the bars its chart opens on, unless the chart keeps another market. */
export function prefetchOpeningBars(s: AppState, pathname: string): void {
  const match = /^\/trade\/([^/]+)\/?$/.exec(pathname);
  if (!match) return;
  let symbol: string;
  try {
    symbol = fromRouteSymbol(decodeURIComponent(match[1]));
  } catch {
    return; // not a symbol the page binds either
  }
  if (chartStartSymbol(symbol) === symbol) prefetchFirstBars(s, symbol);
}

const sameSources = (a: ChartBarsRequest, b: ChartBarsRequest) =>
  a.marketId === b.marketId &&
  a.resolution === b.resolution &&
  a.showRawPrices === b.showRawPrices &&
  a.showMarkPriceCandles === b.showMarkPriceCandles &&
  a.disableMarkPrice === b.disableMarkPrice;

/**
 * The prefetched answer when it holds every bar `request` asks for: same market, resolution and
 * sources, no earlier start, and no bar begun since it was asked for, so the newest bar is still
 * the one the live stream updates. Taken once: any later request goes to the exchange.
 */
export function takeFirstBars(request: ChartBarsRequest, now = Date.now()): Promise<ChartBar[]> | undefined {
  const entry = prefetched;
  prefetched = undefined;
  if (!entry || now - entry.at > MAX_AGE_MS || !sameSources(entry.request, request)) return undefined;
  const barMs = RESOLUTION_MS[request.resolution];
  const held = entry.request.period;
  const asked = request.period;
  if (!barMs || asked.countBack > held.countBack || asked.from < held.from || asked.to < held.to) return undefined;
  if (Math.floor((asked.to * 1000) / barMs) !== Math.floor((held.to * 1000) / barMs)) return undefined;
  // A failed or empty answer may have been a passing fault: the chart asks once more itself.
  return entry.bars.then(
    (bars) => (bars.length > 0 ? bars : fetchChartBars(request)),
    () => fetchChartBars(request),
  );
}

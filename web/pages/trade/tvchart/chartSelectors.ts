// The store reads of the chart datafeed.
import type { AppState } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import { selectCurrentMarketId, selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { selectTokenImageUrls, selectTokensBySymbol } from '../../../core/selectors/tokenSelectors';
import { baseSymbolOf, type TokenLookup } from './symbolInfo';

export const selectChartMarkets = (s: AppState): Market[] => Object.values(selectOrderBookMetas(s));
export const selectChartMarketBySymbol = (s: AppState, symbol: string) => selectChartMarkets(s).find((m) => m.symbol === symbol);
export const selectChartMarketById = (s: AppState, id: number): Market | undefined => selectOrderBookMetas(s)[id];
export { selectCurrentMarketId };

export function selectChartToken(s: AppState, m: Market): TokenLookup | undefined {
  const base = baseSymbolOf(m.symbol);
  const token = (selectTokensBySymbol(s) as Record<string, { name?: string; categories?: string[] }>)[base];
  const imageUrl = (selectTokenImageUrls(s) as Record<string, string | undefined>)[base];
  if (!token && !imageUrl) return undefined;
  return { name: token?.name, categories: token?.categories, imageUrl };
}

export const selectChartPreferences = (s: AppState) => ({
  showRawPrices: Boolean(s.preferences.showRawPrices),
  showMarkPriceCandles: Boolean(s.preferences.showMarkPriceCandles),
  showBuySellMarks: s.preferences.showBuySellMarks !== false,
});
export const selectChartAccountIndex = (s: AppState) => s.accountIndex;

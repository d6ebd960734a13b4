// Row actions that open a form first open the row's market, then the form once the page follows it.
import { useAppStore } from '../../../core/store/appStore';
import type { MarketLike } from '../rows/positionRows';

export type NavigateToMarket = (market: { symbol: string; market_id: number }) => void;

export const FORM_DELAY_MS = 100;

export function openOnMarket(navigate: NavigateToMarket, market: MarketLike, then: () => void) {
  if (useAppStore.getState().currentMarketId !== market.market_id) navigate(market);
  setTimeout(then, FORM_DELAY_MS);
}

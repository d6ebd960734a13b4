// Row actions that open a form first open the row's market, then the form once the page follows it.
import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { useAppStore } from '../../../core/store/appStore';
import { toRouteSymbol } from '../../../trading/presentation/routeSymbol';
import type { MarketLike } from '../rows/positionRows';

export type NavigateToMarket = (market: { symbol: string; market_id: number }) => void;

const FORM_DELAY_MS = 100;

export function openOnMarket(navigate: NavigateToMarket, market: MarketLike, then: () => void) {
  if (useAppStore.getState().currentMarketId !== market.market_id) navigate(market);
  setTimeout(then, FORM_DELAY_MS);
}

/** Opens a row's market page; the symbol comes from the exchange, so it is encoded as one path segment. */
export function useOpenTradePage(): NavigateToMarket {
  const navigate = useNavigate();
  return useCallback(
    ({ symbol }) => {
      navigate(`/trade/${encodeURIComponent(toRouteSymbol(symbol))}`);
    },
    [navigate],
  );
}

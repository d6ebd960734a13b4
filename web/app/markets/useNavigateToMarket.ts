import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { writeLastSymbol } from '../../core/storage';
import { isPlaceholderMarket } from './marketKinds';
import { toRouteSymbol } from '../../trading/presentation';

/** Opens a market's trade page, keeping the query; listed markets become the last symbol. */
export function useNavigateToMarket() {
  const navigate = useNavigate();
  const { search } = useLocation();
  return useCallback(
    (market: { symbol: string; market_id: number }) => {
      const route = toRouteSymbol(market.symbol);
      if (!isPlaceholderMarket(market)) writeLastSymbol(route);
      // Symbols may hold characters a path cannot carry as they are.
      navigate({ pathname: `/trade/${encodeURIComponent(route)}`, search });
    },
    [navigate, search],
  );
}

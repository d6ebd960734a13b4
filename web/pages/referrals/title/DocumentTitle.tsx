// The browser tab's title: the product name, or on trade pages the market's price first so a
// trader sees it from another tab.
import { useEffect } from 'react';
import { useLocation } from 'react-router';
import { formatMarketPrice } from '../../../core/format';
import { selectCurrentMarket, selectCurrentMarketMarkPrice, selectMidPrice, isSpotMarket } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useRouteSymbol } from './useRouteSymbol';

const PRODUCT_NAME = 'Quorlin';

/** "<price> • <symbol> • Quorlin", or the product name while the price is missing, 0 or not a number. */
function tradePageTitle(formattedPrice: string | null, routeSymbol: string): string {
  return formattedPrice === null ? PRODUCT_NAME : `${formattedPrice} • ${routeSymbol} • ${PRODUCT_NAME}`;
}

function TradePageTitle() {
  const market = useAppStore(selectCurrentMarket);
  const price = useAppStore((s) => (isSpotMarket(selectCurrentMarket(s)) ? selectMidPrice(s) : selectCurrentMarketMarkPrice(s)));
  const routeSymbol = useRouteSymbol();
  const priced = market && price !== null && price !== undefined && Number.isFinite(price) && price !== 0;
  const formatted = priced ? formatMarketPrice(price, market) : null;
  useEffect(() => {
    document.title = tradePageTitle(formatted, routeSymbol);
  }, [formatted, routeSymbol]);
  return null;
}

function PlainTitle() {
  useEffect(() => {
    document.title = PRODUCT_NAME;
  }, []);
  return null;
}

export function DocumentTitle() {
  const { pathname } = useLocation();
  return pathname.includes('/trade') ? <TradePageTitle /> : <PlainTitle />;
}

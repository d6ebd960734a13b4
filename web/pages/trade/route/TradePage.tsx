import { useEffect, useMemo } from 'react';
import { Navigate, useLocation, useParams } from 'react-router';
import { useAppStore } from '../../../core/store';
import { readLastSymbol, writeLastSymbol } from '../../../core/storage';
import { selectCurrentMarket, selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { orderMarkets } from '../../../app/markets/listedMarkets';
import { resolveTradeRoute } from './resolveTradeRoute';
import { TradeMarketScope, UnboundTradeScreen } from './TradeMarketScope';
import '../trade.css';
import { preloadChartKit } from '../tvchart/kitLoader';
import { prefetchOpeningBars } from '../tvchart/firstBars';

// The chart is the last part of the page to show: its kit and its first bars leave with this
// chunk rather than after the screen's first frame.
preloadChartKit().catch(() => {});
if (typeof window !== 'undefined') prefetchOpeningBars(useAppStore.getState(), window.location.pathname);

/** The element of /trade/:symbol: binds a listed market or redirects to one. */
export function TradePage() {
  const { symbol: routeSymbol = '' } = useParams();
  const { search, hash } = useLocation();
  const metas = useAppStore(selectOrderBookMetas);
  const currentSymbol = useAppStore((s) => selectCurrentMarket(s)?.symbol ?? null);
  const listed = useMemo(() => orderMarkets(Object.values(metas)).map((m) => m.symbol), [metas]);
  const route = resolveTradeRoute({ routeSymbol, listed, currentSymbol, lastSymbol: readLastSymbol() });
  const toWrite = route.kind === 'redirect' ? route.writeLastSymbol : undefined;

  useEffect(() => {
    if (toWrite) writeLastSymbol(toWrite);
  }, [toWrite]);

  if (route.kind === 'bind') return <TradeMarketScope symbol={route.symbol} />;
  if (route.kind === 'redirect') return <Navigate to={{ pathname: `/trade/${route.to}`, search, hash }} replace />;
  return <UnboundTradeScreen />;
}

export default TradePage;

import { useEffect, useMemo } from 'react';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { marketIdForSymbol } from './resolveTradeRoute';
import { TradeScreen } from './TradeScreen';
import { MarketSelector } from '../selector/MarketSelector';
import { useMarketFeed } from '../../../stream/connection/useFeeds';
import { useSecondPass } from '../grid/SecondPass';

/** Binds the route's market to the store for as long as the trade page is shown. */
export function TradeMarketScope({ symbol }: { symbol: string }) {
  const metas = useAppStore(selectOrderBookMetas);
  const currentMarketId = useAppStore((s) => s.currentMarketId);

  const id = useMemo(() => marketIdForSymbol(Object.values(metas), symbol), [metas, symbol]);

  useEffect(() => {
    if (id !== undefined && useAppStore.getState().currentMarketId !== id) useAppStore.setState({ currentMarketId: id });
  }, [id]);
  // The screen holds its market's trades and book, whichever panels its layout shows. They are
  // asked for as the route binds the market, not once the whole screen has rendered; an inactive
  // market has none.
  useMarketFeed(id !== undefined && metas[id]?.status === 'active' ? id : null);

  useEffect(() => () => useAppStore.setState({ currentMarketId: -1 }), []);
  // The screen's first render (the grid and the book) is long: as a transition it gives way to the
  // browser between its parts, so the stream's open event, which sends the market's subscriptions,
  // and the book's first answer are handled while it renders, not once it has committed.
  const screenRendering = useSecondPass();

  if (currentMarketId === -1 || !screenRendering) return <FullScreenLoader />;
  return <TradeScreen />;
}

/** Nothing is listed to bind: the page stays put with the selector open instead of redirecting. */
export function UnboundTradeScreen() {
  useEffect(() => {
    useAppStore.setState({ showMarketSelector: true });
  }, []);
  return (
    <div className="qt-unbound" data-testid="trade-unbound">
      <MarketSelector />
    </div>
  );
}

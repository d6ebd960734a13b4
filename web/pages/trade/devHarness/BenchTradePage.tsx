// The order book and the trades list alone, each under a profiler, for the rendering benchmark.
import { Profiler, useEffect, type ProfilerOnRenderCallback } from 'react';
import { useParams } from 'react-router';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { OrderBookView } from '../orderBook/OrderBookView';
import { marketIdForSymbol } from '../route/resolveTradeRoute';
import { useOrderFormResets } from '../../order-entry/orderPanelHooks';
import { useMarketFeed } from '../../../stream/connection/useFeeds';
import { TradesList } from '../trades/TradesList';

interface BenchRecord {
  renders: { id: string; phase: string; duration: number; at: number }[];
}
declare global {
  interface Window {
    __tradeBench?: BenchRecord;
  }
}
const bench = (window.__tradeBench ??= { renders: [] });
const onRender: ProfilerOnRenderCallback = (id, phase, actualDuration, _base, _start, commitTime) => {
  bench.renders.push({ id, phase, duration: actualDuration, at: commitTime });
};

function StreamedMarket() {
  useOrderFormResets();
  useMarketFeed(useAppStore((s) => s.currentMarketId));
  return null;
}

export function BenchTradePage() {
  const { symbol = 'ETH' } = useParams();
  const metas = useAppStore(selectOrderBookMetas);
  const market = Object.values(metas).find((m) => m.symbol === symbol);
  const bound = useAppStore((s) => s.currentMarketId) === market?.market_id;

  useEffect(() => {
    const id = marketIdForSymbol(Object.values(metas), symbol);
    if (id === undefined) return;
    const state = useAppStore.getState();
    state.setPreference('orderbookFlashAnimation', true);
    state.setPreference('orderBookGroupBy', { ...state.preferences.orderBookGroupBy, [id]: 1 });
    useAppStore.setState({ currentMarketId: id });
  }, [metas, symbol]);

  if (!bound) return null;
  return (
    <div style={{ display: 'flex', gap: 8 }} data-testid="trade-bench">
      <StreamedMarket />
      <div style={{ width: 420, height: 32 + 22 + 2 * 50 * 22 + 8, display: 'flex' }}>
        <Profiler id="book" onRender={onRender}>
          <OrderBookView selectedSide="all" isAmountInBase />
        </Profiler>
      </div>
      <div style={{ width: 420, height: 1100, display: 'flex' }}>
        <Profiler id="trades" onRender={onRender}>
          <TradesList selectedSide="all" isLiquidationSelected={false} />
        </Profiler>
      </div>
    </div>
  );
}

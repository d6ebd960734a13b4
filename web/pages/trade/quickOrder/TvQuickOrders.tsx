// The main chart's quick orders: the market bar, and the limit bar opened from the kit's plus button.
import { lazy, Suspense, useEffect, useRef, useState } from 'react';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import { useAppStore } from '../../../core/store/appStore';
import type { ChartWidget } from '../../../charting_library/types';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { guarded } from '../tvchart/guard';
import { parseTicker } from '../tvchart/ticker';
import { applyPickedPrice } from './pickPrice';
import { pickSide, type QuickSide } from './quickOrder';
import { QuickOrderBar } from './QuickOrderBar';
import { useQuickOrdersShown } from './useQuickOrdersShown';

// The market bar brings the drag kit; it loads with the chart it sits on, not with the first screen.
const MarketBarDrag = lazy(() => import('./MarketBarDrag').then((m) => ({ default: m.MarketBarDrag })));

interface PlusClick {
  symbol: string;
  price: number;
  x: number;
  y: number;
}

export function TvQuickOrders({ widget }: { widget: ChartWidget }) {
  const shown = useQuickOrdersShown();
  const canTrade = useCanTrade();
  const [showMarket, setShowMarket] = useLayoutPreference('showQuickMarketOrder');
  const [showLimit] = useLayoutPreference('showQuickLimitOrder');
  const [limit, setLimit] = useState<{ x: number; y: number; price: string; side: QuickSide } | null>(null);
  const area = useRef<HTMLDivElement | null>(null);
  const [areaEl, setAreaEl] = useState<HTMLElement | null>(null);
  const marketId = useAppStore((s) => s.currentMarketId);
  const latest = useRef({ canTrade, showLimit });
  latest.current = { canTrade, showLimit };
  useEffect(() => setLimit(null), [marketId]);
  useEffect(() => setAreaEl(area.current?.parentElement ?? null), []);

  useEffect(() => {
    const onPlus = (...args: unknown[]) => {
      const p = args[0] as PlusClick | undefined;
      if (!p || !latest.current.canTrade) return;
      const decimals = parseTicker(p.symbol).priceDecimals;
      applyPickedPrice(p.price, decimals);
      if (latest.current.showLimit === false) return;
      setLimit({ x: p.x - 275, y: p.y - 20, price: p.price.toFixed(decimals), side: pickSide(useAppStore.getState(), p.price) });
    };
    let subscribed = false;
    let ended = false;
    widget.onChartReady(() => {
      if (ended) return;
      guarded('Failed to follow the plus button:', () => widget.subscribe('onPlusClick', onPlus));
      subscribed = true;
    });
    return () => {
      ended = true;
      if (subscribed) guarded('Failed to leave the plus button:', () => widget.unsubscribe('onPlusClick', onPlus));
    };
  }, [widget]);

  return (
    <div ref={area} className="qq-layer">
      {shown && showMarket !== false && (
        <Suspense fallback={null}>
          <MarketBarDrag area={areaEl} onClose={() => setShowMarket(false)} />
        </Suspense>
      )}
      {shown && limit && (
        <QuickOrderBar
          kind="limit"
          limitPrice={limit.price}
          side={limit.side}
          position={{ x: Math.max(0, limit.x), y: Math.max(0, limit.y) }}
          onClose={() => setLimit(null)}
        />
      )}
    </div>
  );
}

// The second chart's quick orders: the market bar, and the "+" at the price axis that opens a limit bar.
import { ActionType, DomPosition, type Chart, type Crosshair } from 'klinecharts';
import { priceAtPixel } from '../kline/priceAtPixel';
import { useEffect, useRef, useState } from 'react';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { pickSide, type QuickSide } from './quickOrder';
import { applyPickedPrice } from './pickPrice';
import { QuickOrderBar } from './QuickOrderBar';
import { MarketBarDrag } from './MarketBarDrag';
import { useQuickOrdersShown } from './useQuickOrdersShown';

const BAR_WIDTH = 275;
const BAR_HEIGHT = 40;
const PLUS = 34;

export interface KlineQuickOrdersProps {
  chart: Chart | null;
  container: HTMLElement | null;
  loading: boolean;
  ready: boolean;
}

interface Plus {
  x: number;
  y: number;
  price: number;
}

export function KlineQuickOrders({ chart, container, loading, ready }: KlineQuickOrdersProps) {
  const shown = useQuickOrdersShown() && !loading && ready;
  const [showMarket, setShowMarket] = useLayoutPreference('showQuickMarketOrder');
  const [showLimit] = useLayoutPreference('showQuickLimitOrder');
  const pd = useAppStore((s) => selectCurrentMarket(s)?.price_decimals ?? 2);
  const [plus, setPlus] = useState<Plus | null>(null);
  const [limit, setLimit] = useState<{ x: number; y: number; price: string; side: QuickSide } | null>(null);
  const onButton = useRef(false);
  const marketId = useAppStore((s) => s.currentMarketId);
  useEffect(() => setLimit(null), [marketId]);

  useEffect(() => {
    if (!chart || !shown || !showLimit) return setPlus(null);
    const onCrosshair = (data?: unknown) => {
      const d = data as Crosshair | undefined;
      const size = chart.getSize('candle_pane', DomPosition.Main);
      if (!d || d.paneId !== 'candle_pane' || d.x === undefined || d.y === undefined || !size || d.x > size.width) {
        if (!onButton.current) setPlus(null);
        return;
      }
      const price = priceAtPixel(chart, d.x, d.y);
      if (price === undefined || !Number.isFinite(price) || price <= 0) return setPlus(null);
      setPlus({ x: size.width - PLUS, y: d.y, price });
    };
    chart.subscribeAction(ActionType.OnCrosshairChange, onCrosshair);
    const leave = () => !onButton.current && setPlus(null);
    container?.addEventListener('mouseleave', leave);
    return () => {
      chart.unsubscribeAction(ActionType.OnCrosshairChange, onCrosshair);
      container?.removeEventListener('mouseleave', leave);
    };
  }, [chart, container, shown, showLimit]);

  if (!shown) return null;

  const pick = (p: Plus) => {
    if (!chart || !container) return;
    applyPickedPrice(p.price, pd);
    if (!showLimit) return;
    const w = container.clientWidth;
    const h = container.clientHeight;
    const axis = chart.getSize('candle_pane', DomPosition.YAxis)?.width || 40;
    setLimit({
      x: Math.max(0, Math.min(w - BAR_WIDTH, w - axis - BAR_WIDTH - 8)),
      y: Math.max(0, Math.min(h - BAR_HEIGHT, p.y - 20)),
      price: p.price.toFixed(pd),
      side: pickSide(useAppStore.getState(), p.price),
    });
  };
  // The crosshair keeps following while the pointer is on the button.
  const forward = (e: React.MouseEvent, type: 'mouseenter' | 'mousemove') => {
    const target = chart?.getDom('candle_pane', DomPosition.Main);
    target?.dispatchEvent(new MouseEvent(type, { clientX: e.clientX, clientY: e.clientY, bubbles: true }));
  };

  return (
    <>
      {plus && (
        <button
          type="button"
          className="qq-plus"
          title="Quick limit order"
          aria-label="Quick limit order"
          data-testid="kline-quick-limit-plus"
          style={{ left: plus.x, top: plus.y - PLUS / 2 }}
          onMouseEnter={(e) => {
            onButton.current = true;
            forward(e, 'mouseenter');
          }}
          onMouseMove={(e) => forward(e, 'mousemove')}
          onMouseLeave={() => {
            onButton.current = false;
          }}
          onClick={() => pick(plus)}
        >
          +
        </button>
      )}
      {showMarket !== false && <MarketBarDrag area={container} onClose={() => setShowMarket(false)} />}
      {limit && <QuickOrderBar kind="limit" limitPrice={limit.price} side={limit.side} position={limit} onClose={() => setLimit(null)} />}
    </>
  );
}

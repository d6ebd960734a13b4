// The account's lines on the main chart: orders, position entry, liquidation and mark price.
// Every store change asks for a pass; a pass compares before it sets, so passes are cheap and repeatable.
import { useEffect, useEffectEvent, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { colorTokens as c } from '../../../../app/styles/colorTokens';
import { useResponsive } from '../../../../app/ui/responsive';
import { captureException } from '../../../../core/errorReporting';
import { formatCurrency, formatSize } from '../../../../core/format/numberFormat';
import { useAppStore } from '../../../../core/store/appStore';
import { setDisplayedForm } from '../../../../core/store/orderFormActions';
import type { ChartApi, ChartWidget, LineAdapter } from '../../../../charting_library/types';
import { unrealizedPnl } from '../../../../trading/accountMath/basics';
import { useCancelOrder } from '../../../../app/orders/useCancelOrder';
import { guarded } from '../guard';
import { getOrderLineText, getSlTpExpectedPnl, lineQuantity, linePrice, shownOrders } from './lineModel';
import type { DragOrder } from './orderDrag';
import { useLineInputs, type LineInputs } from './useLineInputs';
import { useOrderDragAction } from './useOrderDragAction';

export interface LineToggles {
  showOrderLines: boolean;
  showPositionLine: boolean;
  showLiquidationLine: boolean;
  showMarkPriceChartLine: boolean;
}

interface Entry {
  line: LineAdapter | null;
  kind: 'order' | 'entry' | 'liquidation' | 'mark';
  loading: boolean;
  price: number;
  modifying?: boolean;
}
export type LineRegistry = Map<string, Entry>;

const RETRY_MS = 500;
const MAX_RETRIES = 10;

export function useChartLines(widget: ChartWidget | null, toggles: LineToggles): LineRegistry {
  const inputs = useLineInputs();
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const cancel = useCancelOrder();
  const { drop } = useOrderDragAction('tradingview');
  const registry = useRef<LineRegistry>(new Map());
  const latest = useRef({ inputs, toggles, t, isMobile, cancel: cancel.mutate, drop });
  latest.current = { inputs, toggles, t, isMobile, cancel: cancel.mutate, drop };
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const ready = useRef(false);
  const waitingForSymbol = useRef(false);

  const remove = (match: (key: string) => boolean) => {
    for (const [key, e] of registry.current) {
      if (!match(key)) continue;
      guarded('Failed to remove chart line:', () => e.line?.remove());
      registry.current.delete(key);
    }
  };

  /** Creates the line once; a failed creation leaves no entry, so the next pass tries again. */
  const ensure = (key: string, kind: Entry['kind'], create: () => LineAdapter): Entry | null => {
    const found = registry.current.get(key);
    if (found) return found.loading ? null : found;
    const entry: Entry = { line: null, kind, loading: true, price: 0 };
    registry.current.set(key, entry);
    try {
      entry.line = create();
      entry.loading = false;
    } catch (error) {
      console.error('Failed to create chart line:', error);
      registry.current.delete(key);
      return null;
    }
    return null;
  };

  const pass = (chart: ChartApi) => {
    const { inputs: L, toggles: T, t: tr, isMobile: mobile } = latest.current;
    const market = L.market;
    if (!market) return;
    const pd = market.price_decimals;

    const markKey = `mark-price-${L.marketId}`;
    if (T.showMarkPriceChartLine && L.mark) {
      const e = ensure(markKey, 'mark', () =>
        chart
          .createOrderLine()
          .setLineColor(c['orange-5'])
          .setLineStyle(1)
          .setText('')
          .setQuantity('')
          .setEditable(false)
          .setCancellable(false)
          .setPrice(L.mark),
      );
      if (e?.line && e.line.getPrice() !== L.mark) e.line.setPrice(L.mark);
    } else remove((k) => k.startsWith('mark-price'));

    if (!L.canTrade) {
      remove((k) => k.startsWith('order-') || k.startsWith('entry-') || k.startsWith('liquidation-'));
      return;
    }
    drawOrders(chart, L, T, tr, mobile, pd);
    drawPosition(chart, L, T, tr);
  };

  const drawOrders = (chart: ChartApi, L: LineInputs, T: LineToggles, tr: (k: string) => string, mobile: boolean, pd: number) => {
    const shown = T.showOrderLines ? shownOrders(L.orders) : [];
    if (shown.length === 0) return remove((k) => k.startsWith('order-'));
    const keep = new Set(shown.map((o) => `order-${o.order_id}`));
    remove((k) => k.startsWith('order-') && !keep.has(k));
    for (const o of shown) {
      const key = `order-${o.order_id}`;
      const price = linePrice(o);
      const qty = lineQuantity(o, L.position, L.orders);
      const quantity = formatSize(qty, L.market!);
      const text = getOrderLineText(o, getSlTpExpectedPnl(o, qty, L.position, L.orders), {
        t: tr,
        priceDecimals: pd,
        hidePnl: L.hidePnl,
        isMobile: mobile,
      });
      const colour = o.is_ask ? c['red-5'] : c['green-5'];
      const e = ensure(key, 'order', () =>
        chart
          .createOrderLine()
          .setLineLength(70)
          .setLineStyle(2)
          .setLineColor(colour)
          .setBodyBorderColor(colour)
          .setBodyBackgroundColor(c['gray-12'])
          .setBodyTextColor(c['gray-4'])
          .setCancelButtonBackgroundColor(c['gray-12'])
          .setCancelButtonIconColor(c['gray-4'])
          .setCancelTooltip(tr('click_to_cancel'))
          .setTooltip(tr('drag_to_modify'))
          .setModifyTooltip(tr('click_to_modify'))
          .setQuantity(quantity)
          .setText(text)
          .setPrice(price)
          .setCancellable(!L.cancelling)
          .setEditable(!L.cancelling)
          .onCancel(() => onCancel(key, String(o.order_id)))
          .onModify(() => setDisplayedForm({ type: 'modifyOrder', orderId: o.order_id as string }))
          .onMove(() => onMove(key, String(o.order_id))),
      );
      if (!e?.line) continue;
      if (e.line.getPrice() !== price && !e.modifying) e.line.setPrice(price);
      if (e.line.getText() !== text) e.line.setText(text);
      if (e.line.getQuantity() !== quantity) e.line.setQuantity(quantity);
      if (!e.modifying && e.line.getEditable() === L.cancelling) e.line.setEditable(!L.cancelling).setCancellable(!L.cancelling);
    }
  };

  const drawPosition = (chart: ChartApi, L: LineInputs, T: LineToggles, tr: (k: string) => string) => {
    const p = L.position;
    if (!T.showPositionLine || !p || !p.position) return remove((k) => k.startsWith('entry-') || k.startsWith('liquidation-'));
    const pnl = unrealizedPnl(p, L.mark);
    const text = `${tr('pnl')} ${L.hidePnl ? '***' : formatCurrency(pnl)}`;
    const colour = pnl < 0 ? c['red-5'] : c['green-5'];
    const quantity = formatSize(p.position * (p.sign || 1), L.market!);
    const paint = (line: LineAdapter) =>
      line
        .setLineColor(colour)
        .setBodyBorderColor(colour)
        .setQuantityBorderColor(colour)
        .setCloseButtonBorderColor(colour)
        .setReverseButtonBorderColor(colour);
    const e = ensure(`entry-${L.marketId}`, 'entry', () =>
      paint(
        chart
          .createPositionLine()
          .setLineLength(50)
          .setLineStyle(2)
          .setBodyBackgroundColor(c['gray-4'])
          .setBodyTextColor(c['gray-12'])
          .setQuantityBackgroundColor(c['gray-12'])
          .setCloseButtonIconColor(c['red-7'])
          .setCloseButtonBackgroundColor(c['red-16'])
          .setReverseButtonIconColor(c['orange-7'])
          .setReverseButtonBackgroundColor(c['orange-16'])
          .setProtectTooltip('Set TP/SL')
          .onReverse(() => useAppStore.setState({ showReversePositionModal: true }))
          .onClose(() => setDisplayedForm({ type: 'closePosition' }))
          .onModify(() => setDisplayedForm({ type: 'modifyPosition' })),
      )
        .setText(text)
        .setQuantity(quantity)
        .setPrice(p.avg_entry_price),
    );
    if (e?.line) {
      if (e.line.getText() !== text) e.line.setText(text);
      if (e.line.getQuantity() !== quantity) e.line.setQuantity(quantity);
      if (e.line.getPrice() !== p.avg_entry_price) e.line.setPrice(p.avg_entry_price);
      if (e.price !== Math.sign(pnl)) guarded('Failed to colour the position line:', () => paint(e.line!));
      e.price = Math.sign(pnl);
    }
    const liqKey = `liquidation-${L.marketId}`;
    if (T.showLiquidationLine && L.liq) {
      const l = ensure(liqKey, 'liquidation', () =>
        chart
          .createOrderLine()
          .setText(tr('liq_price'))
          .setQuantity('')
          .setLineLength(80)
          .setLineStyle(2)
          .setLineColor(c['red-5'])
          .setBodyBorderColor(c['red-5'])
          .setCloseButtonBorderColor(c['red-5'])
          .setQuantityBorderColor(c['red-5'])
          .setBodyBackgroundColor(c['gray-12'])
          .setBodyTextColor(c['gray-4'])
          .setEditable(false)
          .setCancellable(false)
          .setPrice(L.liq),
      );
      if (l?.line && l.line.getPrice() !== L.liq) l.line.setPrice(L.liq);
    } else remove((k) => k.startsWith('liquidation-'));
  };

  const findOrder = (orderId: string) => latest.current.inputs.orders.find((o) => String(o.order_id) === orderId);

  const onCancel = (key: string, orderId: string) => {
    const { inputs: L, cancel: run } = latest.current;
    const order = findOrder(orderId);
    if (L.cancelling || !order) return;
    registry.current.get(key)?.line?.setEditable(false).setCancellable(false);
    run(order);
  };

  const onMove = (key: string, orderId: string) => {
    const e = registry.current.get(key);
    // A line is drawn only for an order the exchange listed, which names its id and market.
    const order = findOrder(orderId) as DragOrder | undefined;
    if (!e?.line || !order) return;
    const back = () => guarded('Failed to put the line back:', () => e.line?.setPrice(linePrice(order)));
    if (latest.current.inputs.cancelling) return back();
    latest.current.drop(order, e.line.getPrice(), {
      onBack: back,
      onSending: () => {
        e.modifying = true;
        e.line?.setEditable(false).setCancellable(false);
      },
      onSettled: () => {
        e.modifying = false;
        e.line?.setEditable(true).setCancellable(true);
      },
    });
  };

  const request = useRef<() => void>(() => {});
  request.current = () => {
    if (!widget || !ready.current || waitingForSymbol.current) return;
    const attempt = (n: number) => {
      clearTimeout(timer.current);
      let chart: ChartApi | null = null;
      try {
        const active = widget.activeChart();
        if (active.dataReady() && active.getVisibleRange().from > 0) chart = active;
      } catch {
        chart = null;
      }
      if (chart) {
        const ch = chart;
        guarded('Failed to update chart lines:', () => pass(ch));
        return;
      }
      if (n >= MAX_RETRIES) {
        captureException(new Error(`Chart is not ready for updating order lines after ${MAX_RETRIES} retries`));
        return;
      }
      timer.current = setTimeout(() => attempt(n + 1), RETRY_MS);
    };
    attempt(0);
  };

  // The widget and the market: lines start anew on each market, once the chart shows it.
  const marketSymbol = inputs.market?.symbol;
  // The market id alone decides a fresh start; its symbol is only compared with the chart's.
  const symbolNow = useEffectEvent(() => marketSymbol);
  const first = useRef(true);
  useEffect(() => {
    if (!widget) {
      registry.current.clear();
      return;
    }
    let stopped = false;
    let unsubscribe = () => {};
    const symbol = symbolNow();
    widget.onChartReady(() => {
      if (stopped) return;
      ready.current = true;
      const chart = guarded('Failed to read the active chart:', () => widget.activeChart());
      if (!first.current && chart && chart.symbol() !== symbol) {
        waitingForSymbol.current = true;
        const once = () => {
          chart.onSymbolChanged().unsubscribe(null, once);
          waitingForSymbol.current = false;
          request.current();
        };
        chart.onSymbolChanged().subscribe(null, once);
        unsubscribe = () => guarded('Failed to drop the symbol handler:', () => chart.onSymbolChanged().unsubscribe(null, once));
      } else request.current();
      first.current = false;
    });
    return () => {
      stopped = true;
      unsubscribe();
      waitingForSymbol.current = false;
      clearTimeout(timer.current);
      remove(() => true);
    };
  }, [widget, inputs.marketId]);

  useEffect(() => {
    request.current();
  }, [
    widget,
    inputs.market,
    inputs.mark,
    inputs.position,
    inputs.liq,
    inputs.orders,
    inputs.hidePnl,
    inputs.canTrade,
    inputs.cancelling,
    toggles.showOrderLines,
    toggles.showPositionLine,
    toggles.showLiquidationLine,
    toggles.showMarkPriceChartLine,
    isMobile,
  ]);

  return registry.current;
}

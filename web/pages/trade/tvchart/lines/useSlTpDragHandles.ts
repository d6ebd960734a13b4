// "+ TP" and "+ SL" beside the position's entry line: drag one out to a price to tie a take-profit
// or stop-loss to the position there.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../../app/analytics';
import { colorTokens as c } from '../../../../app/styles/colorTokens';
import { toast } from '../../../../app/ui/toast';
import { useResponsive } from '../../../../app/ui/responsive';
import { formatCurrency } from '../../../../core/format/numberFormat';
import { selectPositionTiedSLOrder, selectPositionTiedTPOrder } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import type { ChartWidget, LineAdapter } from '../../../../charting_library/types';
import { unrealizedPnl } from '../../../../trading/accountMath/basics';
import { useApplySlTpChanges } from '../../../order-entry';
import { guarded } from '../guard';
import { MIN_DRAG_PX, planHandleDrop, priceAtY, yOfPrice } from './slTpHandle';
import { useLineInputs } from './useLineInputs';

const NEAR_PX = 22;
const HIDE_MS = 100;

/** The kit's main pane: the widest canvas taller than 100 px in its document. */
function mainCanvas(container: HTMLElement): HTMLCanvasElement | null {
  const frame = container.querySelector('iframe');
  const root: ParentNode = frame?.contentDocument ?? container;
  let best: HTMLCanvasElement | null = null;
  for (const canvas of root.querySelectorAll('canvas')) {
    const r = canvas.getBoundingClientRect();
    if (r.height > 100 && (!best || r.width > best.getBoundingClientRect().width)) best = canvas;
  }
  return best;
}

function handleButton(label: string, colour: string, kind: 'tp' | 'sl') {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = label;
  b.dataset.testid = `chart-add-${kind}`;
  b.setAttribute('aria-label', kind === 'tp' ? 'Drag to add a take-profit' : 'Drag to add a stop-loss');
  b.style.cssText = `color:${colour};border:1px solid ${colour};background:${c['gray-12']};border-radius:4px;font:bold 10px Inter;padding:1px 6px;cursor:ns-resize;touch-action:none;`;
  return b;
}

export function useSlTpDragHandles(widget: ChartWidget | null) {
  const { isMobile } = useResponsive();
  const inputs = useLineInputs();
  const { t } = useTranslation();
  const apply = useApplySlTpChanges();
  const tiedSL = useAppStore((s) => selectPositionTiedSLOrder(s, { marketId: inputs.marketId }));
  const tiedTP = useAppStore((s) => selectPositionTiedTPOrder(s, { marketId: inputs.marketId }));
  const latest = useRef({ inputs, tiedSL, tiedTP, t, apply: apply.mutate });
  latest.current = { inputs, tiedSL, tiedTP, t, apply: apply.mutate };
  const buttons = useRef<{ tp: HTMLButtonElement; sl: HTMLButtonElement } | null>(null);

  // Either button hides while the position already has that tie.
  useEffect(() => {
    if (!buttons.current) return;
    buttons.current.tp.style.display = tiedTP ? 'none' : '';
    buttons.current.sl.style.display = tiedSL ? 'none' : '';
  }, [tiedSL, tiedTP]);

  useEffect(() => {
    const container = document.getElementById('tv-price-chart');
    if (!widget || isMobile || !container) return;
    const box = document.createElement('div');
    box.dataset.testid = 'chart-sltp-handles';
    box.style.cssText = 'position:fixed;z-index:60;display:none;gap:4px;transform:translateY(-50%);';
    const tp = handleButton('+ TP', c['green-5'], 'tp');
    const sl = handleButton('+ SL', c['red-5'], 'sl');
    box.append(tp, sl);
    document.body.appendChild(box);
    buttons.current = { tp, sl };
    tp.style.display = latest.current.tiedTP ? 'none' : '';
    sl.style.display = latest.current.tiedSL ? 'none' : '';
    let hideTimer: ReturnType<typeof setTimeout> | undefined;
    let dragging = false;
    let preview: LineAdapter | null = null;

    const geometry = () => {
      const canvas = mainCanvas(container);
      const range = guarded('Failed to read the price scale:', () =>
        widget.activeChart().getPanes()[0]?.getMainSourcePriceScale()?.getVisibleRange(),
      );
      if (!canvas || !range) return null;
      return { rect: canvas.getBoundingClientRect(), range };
    };
    const hideSoon = () => {
      clearTimeout(hideTimer);
      hideTimer = setTimeout(() => (box.style.display = 'none'), HIDE_MS);
    };
    const onMove = (e: PointerEvent) => {
      if (dragging) return;
      const p = latest.current.inputs.position;
      const g = geometry();
      if (!p || !p.position || !g || (latest.current.tiedSL && latest.current.tiedTP)) return hideSoon();
      const y = yOfPrice(p.avg_entry_price, g.rect.top, g.rect.height, g.range);
      if (Math.abs(e.clientY - y) > NEAR_PX) return hideSoon();
      clearTimeout(hideTimer);
      box.style.display = 'flex';
      box.style.left = `${g.rect.left + g.rect.width * 0.5 + 10}px`;
      box.style.top = `${y}px`;
    };
    const previewText = (isSL: boolean, price: number) => {
      const { inputs: L, t: tr } = latest.current;
      const label = `${tr(isSL ? 'sl' : 'tp')} ${price.toFixed(L.market?.price_decimals ?? 2)}`;
      return L.position ? `${tr('pnl')} ${formatCurrency(unrealizedPnl(L.position, price))} · ${label}` : label;
    };
    const startDrag = (isSL: boolean) => (e: PointerEvent) => {
      const g = geometry();
      if (!g) return;
      e.preventDefault();
      const button = e.currentTarget as HTMLButtonElement;
      button.setPointerCapture(e.pointerId);
      dragging = true;
      const startY = e.clientY;
      const colour = isSL ? c['red-5'] : c['green-5'];
      const priceOf = (y: number) => priceAtY(y, g.rect.top, g.rect.height, g.range);
      preview =
        guarded('Failed to draw the preview line:', () =>
          widget
            .activeChart()
            .createOrderLine()
            .setLineStyle(2)
            .setLineLength(60)
            .setEditable(false)
            .setCancellable(false)
            .setQuantity('')
            .setLineColor(colour)
            .setBodyBorderColor(colour)
            .setBodyTextColor(colour)
            .setPrice(priceOf(startY))
            .setText(previewText(isSL, priceOf(startY))),
        ) ?? null;
      const move = (ev: PointerEvent) => {
        const price = priceOf(ev.clientY);
        guarded('Failed to move the preview line:', () => preview?.setPrice(price).setText(previewText(isSL, price)));
      };
      const end = (ev: PointerEvent) => {
        button.removeEventListener('pointermove', move);
        button.removeEventListener('pointerup', end);
        button.removeEventListener('pointercancel', end);
        dragging = false;
        guarded('Failed to remove the preview line:', () => preview?.remove());
        preview = null;
        if (ev.type !== 'pointerup' || Math.abs(ev.clientY - startY) < MIN_DRAG_PX) return;
        drop(isSL, priceOf(ev.clientY));
      };
      button.addEventListener('pointermove', move);
      button.addEventListener('pointerup', end);
      button.addEventListener('pointercancel', end);
    };
    const drop = (isSL: boolean, price: number) => {
      const { inputs: L, t: tr, tiedSL: sl0, tiedTP: tp0, apply: run } = latest.current;
      const s = useAppStore.getState();
      if (!L.market || !L.position) return;
      const existing = (isSL ? sl0 : tp0) ?? null;
      const outcome = planHandleDrop({
        isSL,
        price,
        accountIndex: s.accountIndex,
        market: L.market,
        position: L.position,
        mark: L.mark,
        liq: L.liq,
        maxSlTpSlippage: s.preferences.maxSLTPSlippage,
        existing: existing
          ? { order_id: String(existing.order_id), type: existing.type, price: existing.price, trigger_price: existing.trigger_price }
          : null,
        t: (k, p) => tr(k, p),
        now: Date.now(),
      });
      if ('error' in outcome) return void toast.error(outcome.error);
      if (outcome.warning) toast.warning(outcome.warning);
      if (outcome.ops.length === 0) return;
      analytics.track(EVENTS.POSITION_SLTP_ADDED, {
        marketId: L.market.market_id,
        marketName: L.market.symbol,
        side: L.position.sign === -1 ? 'short' : 'long',
        type: isSL ? 'stop-loss-limit' : 'take-profit-limit',
        triggerPrice: outcome.trigger,
        limitPrice: outcome.limitPrice,
        baseAmount: L.position.position,
        entryPoint: 'Chart',
      });
      run({ diffs: outcome.ops, position: { ...L.position, market_id: L.market.market_id } });
    };

    const onTp = startDrag(false);
    const onSl = startDrag(true);
    tp.addEventListener('pointerdown', onTp);
    sl.addEventListener('pointerdown', onSl);
    container.addEventListener('pointermove', onMove);
    container.addEventListener('pointerleave', hideSoon);
    const keep = () => clearTimeout(hideTimer);
    box.addEventListener('pointerenter', keep);
    box.addEventListener('pointerleave', hideSoon);
    return () => {
      clearTimeout(hideTimer);
      container.removeEventListener('pointermove', onMove);
      container.removeEventListener('pointerleave', hideSoon);
      guarded('Failed to remove the preview line:', () => preview?.remove());
      box.remove();
      buttons.current = null;
    };
  }, [widget, isMobile]);
}

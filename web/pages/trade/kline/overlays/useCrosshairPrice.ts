// A price label that follows the crosshair in the candle pane, with its change against the last close.
import { ActionType, type Chart } from 'klinecharts';
import { priceAtPixel } from '../priceAtPixel';
import { useEffect } from 'react';
import { colorTokens as c } from '../../../../app/styles/colorTokens';
import { KLINE_PILL, registerKlinePill } from './klinePill';
import type { KlineLineOverlay } from './pillModel';

const ID = 'crosshair-price-pill';

export function crosshairChange(price: number, close: number): string | undefined {
  if (!close) return undefined;
  const text = (((price - close) / close) * 100).toFixed(2);
  return Number(text) === 0 ? '0.00%' : `${Number(text) > 0 ? '+' : ''}${text}%`;
}

export function useCrosshairPrice(chart: Chart | null, priceDecimals: number) {
  useEffect(() => {
    if (!chart) return;
    registerKlinePill();
    let frame = 0;
    let shown = false;
    let pending: { paneId?: string; x?: number; y?: number } | undefined;
    const ownLabel = (show: boolean) => chart.setStyles({ crosshair: { horizontal: { text: { show } } } });
    const hide = () => {
      if (!shown) return;
      shown = false;
      chart.removeOverlay({ id: ID });
      ownLabel(true);
    };
    const draw = () => {
      frame = 0;
      const d = pending;
      if (!d || d.paneId !== 'candle_pane' || d.y === undefined || d.x === undefined) return hide();
      const value = priceAtPixel(chart, d.x, d.y);
      if (value === undefined || !Number.isFinite(value)) return hide();
      const list = chart.getDataList();
      const o: KlineLineOverlay = {
        id: ID,
        price: value,
        kind: 'mark',
        lineColor: c['gray-10'],
        axisFill: c['gray-10'],
        textColor: c['gray-0'],
        axisText: value.toFixed(priceDecimals),
        secondaryAxisText: crosshairChange(value, list[list.length - 1]?.close ?? 0),
        actions: [],
        actionHandlers: {},
        segmentHandlers: {},
        tooltips: {},
      };
      if (shown) chart.overrideOverlay({ id: ID, points: [{ value }], extendData: o });
      else {
        chart.createOverlay({ name: KLINE_PILL, id: ID, points: [{ value }], extendData: o });
        ownLabel(false);
        shown = true;
      }
    };
    const onCrosshair = (data?: unknown) => {
      pending = data as typeof pending;
      if (!frame) frame = requestAnimationFrame(draw);
    };
    const dom = chart.getDom();
    chart.subscribeAction(ActionType.OnCrosshairChange, onCrosshair);
    dom?.addEventListener('mouseleave', hide);
    return () => {
      cancelAnimationFrame(frame);
      chart.unsubscribeAction(ActionType.OnCrosshairChange, onCrosshair);
      dom?.removeEventListener('mouseleave', hide);
      hide();
    };
  }, [chart, priceDecimals]);
}

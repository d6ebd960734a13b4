// Keeps the chart's "kline-pill" overlays equal to a list, by id: gone ids are removed, new ones
// created, and only those whose drawing changed are overridden.
import { OverlayMode, type Chart } from 'klinecharts';
import { KLINE_PILL } from './klinePill';
import type { KlineLineOverlay } from './pillModel';

/** What each managed overlay was last drawn from. */
export type Managed = Map<string, string>;

const drawnFrom = (o: KlineLineOverlay) =>
  [
    o.price,
    o.pill1,
    o.pill2,
    o.pill3,
    o.lineColor,
    o.textColor,
    o.axisText,
    o.secondaryAxisText,
    o.pillX,
    o.pillWidth,
    o.actions.length,
  ].join('|');

export function syncOverlays(chart: Chart, list: readonly KlineLineOverlay[], managed: Managed) {
  const ids = new Set(list.map((o) => o.id));
  for (const id of [...managed.keys()]) {
    if (ids.has(id)) continue;
    chart.removeOverlay({ id });
    managed.delete(id);
  }
  for (const o of list) {
    const sig = drawnFrom(o);
    const before = managed.get(o.id);
    if (before === sig) continue;
    if (before === undefined) {
      chart.createOverlay({
        name: KLINE_PILL,
        id: o.id,
        points: [{ value: o.price }],
        extendData: o,
        mode: o.kind === 'order' ? OverlayMode.WeakMagnet : OverlayMode.Normal,
      });
    } else {
      // The handlers in the record see the newest order; a hovered tooltip stays while its row does.
      const hovered = chart.getOverlays({ id: o.id })[0]?.extendData as KlineLineOverlay | undefined;
      chart.overrideOverlay({
        id: o.id,
        points: [{ value: o.price }],
        extendData: { ...o, hoveredTooltip: hovered?.hoveredTooltip ?? null },
      });
    }
    managed.set(o.id, sig);
  }
}

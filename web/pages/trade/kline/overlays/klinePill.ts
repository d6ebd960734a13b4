// The "kline-pill" overlay: a dashed line across the pane at a price, a row of pill segments and
// buttons on it, and a label on the price axis. Registered once per page.
import { registerOverlay, type Overlay, type OverlayFigure, type OverlayTemplate } from 'klinecharts';
import { onNextRelease } from '../../../../charting_library/dropRelease';
import { colorTokens as c } from '../../../../app/styles/colorTokens';
import {
  actionWidth,
  AXIS_WIDTH,
  pillLeft,
  SEGMENT_HEIGHT,
  segmentsOf,
  segmentStyle,
  segmentWidth,
  type ActionType,
  type KlineLineOverlay,
  type SegmentKey,
} from './pillModel';

export const KLINE_PILL = 'kline-pill';
const AXIS_LABEL_HEIGHT = 16;
const AXIS_LABEL_TALL = 34;
const TOOLTIP_HEIGHT = 22;
const TOOLTIP_PAD = 8;
const ICON = 12;

const text = (x: number, y: number, value: string, color: string, key?: string, align: CanvasTextAlign = 'center'): OverlayFigure => ({
  key,
  type: 'text',
  attrs: { x, y, text: value, align, baseline: 'middle' },
  styles: {
    color,
    size: 10,
    backgroundColor: 'transparent',
    borderSize: 0,
    paddingLeft: 0,
    paddingRight: 0,
    paddingTop: 0,
    paddingBottom: 0,
  },
  ignoreEvent: true,
});

const rect = (
  x: number,
  y: number,
  width: number,
  height: number,
  fill: string,
  border?: string,
  borderSize = 0,
  key?: string,
  ignoreEvent = true,
): OverlayFigure => ({
  key,
  type: 'rect',
  attrs: { x, y, width, height },
  styles: { style: border && borderSize ? 'stroke_fill' : 'fill', color: fill, borderColor: border ?? fill, borderSize },
  ignoreEvent,
});

const stroke = (points: [number, number][], color: string): OverlayFigure => ({
  type: 'line',
  attrs: { coordinates: points.map(([x, y]) => ({ x, y })) },
  styles: { style: 'solid', color, size: 1.5 },
  ignoreEvent: true,
});

/** Small drawn icons: a diagonal cross, and two opposed arrows for reverse. */
function icon(type: ActionType, cx: number, cy: number, color: string): OverlayFigure[] {
  const r = ICON / 2 - 2;
  if (type === 'reverse')
    return [
      stroke(
        [
          [cx - r, cy - 2],
          [cx + r, cy - 2],
          [cx + r - 3, cy - 5],
        ],
        color,
      ),
      stroke(
        [
          [cx + r, cy + 2],
          [cx - r, cy + 2],
          [cx - r + 3, cy + 5],
        ],
        color,
      ),
    ];
  return [
    stroke(
      [
        [cx - r, cy - r],
        [cx + r, cy + r],
      ],
      color,
    ),
    stroke(
      [
        [cx - r, cy + r],
        [cx + r, cy - r],
      ],
      color,
    ),
  ];
}

/** Which parts of a row answer the pointer. */
const takesEvents = (o: KlineLineOverlay, key: SegmentKey | ActionType) =>
  !(o.kind === 'position' && key === 'pill1') &&
  (o.kind === 'order' || key === 'cancelOrder' || key === 'reverse' || key === 'close' || (o.kind === 'position' && key === 'pill2'));

function pointFigures(o: KlineLineOverlay, y: number, width: number): OverlayFigure[] {
  const figures: OverlayFigure[] = [
    {
      key: 'line',
      type: 'line',
      attrs: {
        coordinates: [
          { x: 0, y },
          { x: width, y },
        ],
      },
      styles: { style: 'dashed', color: o.lineColor, size: 1, dashedValue: [4, 3] },
      ignoreEvent: o.kind !== 'order',
    },
  ];
  const segments = segmentsOf(o);
  const total = segments.reduce((w, s) => w + segmentWidth(s.text), 0) + o.actions.length * actionWidth();
  if (total === 0) return figures;
  const top = y - SEGMENT_HEIGHT / 2;
  let x = pillLeft(o, total, width);
  const left = x;
  const regions: { key: SegmentKey | ActionType; x: number; w: number }[] = [];
  const parts = [
    ...segments.map((s) => ({ key: s.key, w: segmentWidth(s.text), label: s.text })),
    ...o.actions.map((a) => ({ key: a.type, w: actionWidth(), label: '' })),
  ];
  parts.forEach((part, index) => {
    const st = segmentStyle(o, part.key);
    figures.push(rect(x, top, part.w, SEGMENT_HEIGHT, st.fill, st.border, st.borderWidth ?? 0, part.key, !takesEvents(o, part.key)));
    if (part.label) figures.push(text(x + part.w / 2, y, part.label, st.text));
    else figures.push(...icon(part.key as ActionType, x + part.w / 2, y, st.text));
    if (index < parts.length - 1)
      figures.push(
        stroke(
          [
            [x + part.w, top],
            [x + part.w, top + SEGMENT_HEIGHT],
          ],
          st.separator ?? c['gray-8'],
        ),
      );
    regions.push({ key: part.key, x, w: part.w });
    x += part.w;
  });
  if (o.kind === 'order' && o.pill1 && o.pill2) {
    const w = segmentWidth(o.pill1) + segmentWidth(o.pill2);
    figures.push({
      type: 'rect',
      attrs: { x: left, y: top, width: w, height: SEGMENT_HEIGHT },
      styles: { style: 'stroke', borderColor: o.lineColor, borderSize: 1 },
      ignoreEvent: true,
    });
  }
  if (o.kind === 'position' || o.kind === 'liquidation')
    figures.push({
      type: 'rect',
      attrs: { x: left, y: top, width: total, height: SEGMENT_HEIGHT },
      styles: { style: 'stroke', borderColor: o.lineColor, borderSize: 1 },
      ignoreEvent: true,
    });
  const hovered = o.hoveredTooltip ? regions.find((r) => r.key === o.hoveredTooltip) : undefined;
  const tip = hovered ? o.tooltips[hovered.key] : undefined;
  if (hovered && tip) {
    const w = tip.length * 6 + 2 * TOOLTIP_PAD;
    const tx = Math.max(0, Math.min(width - w, hovered.x + hovered.w / 2 - w / 2));
    const above = top - 4 - TOOLTIP_HEIGHT;
    const ty = above >= 0 ? above : top + SEGMENT_HEIGHT + 4;
    figures.push(rect(tx, ty, w, TOOLTIP_HEIGHT, c['gray-9']));
    figures.push(text(tx + w / 2, ty + TOOLTIP_HEIGHT / 2, tip, c['gray-1']));
  }
  return figures;
}

function axisFigures(o: KlineLineOverlay, y: number, height: number): OverlayFigure[] {
  const longest = Math.max(o.axisText.length, o.secondaryAxisText?.length ?? 0);
  const w = Math.min(AXIS_WIDTH, Math.max(30, 7 * longest));
  const h = o.secondaryAxisText ? AXIS_LABEL_TALL : AXIS_LABEL_HEIGHT;
  const top = Math.max(0, Math.min(height - h, y - AXIS_LABEL_HEIGHT / 2));
  const fill = o.axisFill ?? o.lineColor;
  const textColour = o.kind === 'liquidation' ? c['gray-4'] : c['gray-0'];
  const figures: OverlayFigure[] = [
    {
      type: 'rect',
      attrs: { x: 2, y: top, width: w, height: h },
      styles: { style: 'fill', color: fill, borderRadius: [0, 2, 2, 0] },
      ignoreEvent: true,
    },
    text(2 + w - 5, top + AXIS_LABEL_HEIGHT / 2, o.axisText, textColour, undefined, 'right'),
  ];
  if (o.secondaryAxisText)
    figures.push(text(2 + w - 5, top + AXIS_LABEL_HEIGHT + 9, o.secondaryAxisText, o.secondaryAxisColor ?? textColour, undefined, 'right'));
  return figures;
}

const dragStart = new Map<string, number>();
/** Each open drag's wait for the page's release, which ends it when the library missed it. */
const waiting = new Map<string, () => void>();

/** A drag ends once, at the overlay's own release or at the page's. */
function endDrag(overlay: Overlay<KlineLineOverlay>) {
  if (!waiting.has(overlay.id)) return;
  waiting.get(overlay.id)!();
  waiting.delete(overlay.id);
  const start = dragStart.get(overlay.id);
  dragStart.delete(overlay.id);
  const now = overlay.points[0]?.value;
  if (overlay.extendData.kind === 'order' && start !== undefined && typeof now === 'number' && Math.abs(now - start) > Number.EPSILON)
    overlay.extendData.onDrag?.(now);
}

const template: OverlayTemplate<KlineLineOverlay> = {
  name: KLINE_PILL,
  totalStep: 2,
  needDefaultPointFigure: false,
  needDefaultXAxisFigure: false,
  needDefaultYAxisFigure: false,
  createPointFigures: ({ coordinates, bounding, overlay }) =>
    coordinates[0] ? pointFigures(overlay.extendData, coordinates[0].y, bounding.width) : [],
  createYAxisFigures: ({ coordinates, bounding, overlay }) =>
    coordinates[0] ? axisFigures(overlay.extendData, coordinates[0].y, bounding.height) : [],
  onClick: ({ overlay, figure }) => {
    const o = overlay.extendData;
    const key = figure?.key as SegmentKey | ActionType | undefined;
    if (!key) return false;
    (o.actionHandlers[key as ActionType] ?? o.segmentHandlers[key as SegmentKey])?.();
    return false;
  },
  onMouseEnter: ({ overlay, figure, chart }) => {
    const key = figure?.key as SegmentKey | ActionType | undefined;
    const o = overlay.extendData;
    const next = key && o.tooltips[key] ? key : null;
    if (next !== (o.hoveredTooltip ?? null)) chart.overrideOverlay({ id: overlay.id, extendData: { ...o, hoveredTooltip: next } });
    return false;
  },
  onMouseLeave: ({ overlay, chart }) => {
    if (overlay.extendData.hoveredTooltip)
      chart.overrideOverlay({ id: overlay.id, extendData: { ...overlay.extendData, hoveredTooltip: null } });
    return false;
  },
  onPressedMoveStart: ({ overlay }) => {
    waiting.get(overlay.id)?.();
    dragStart.set(overlay.id, overlay.points[0]?.value ?? 0);
    // The library moves this overlay's points while the press lasts.
    waiting.set(
      overlay.id,
      onNextRelease(() => endDrag(overlay)),
    );
    return false;
  },
  // Only order lines move, and only while their drag is open.
  onPressedMoving: ({ overlay }) => overlay.extendData.kind !== 'order' || !waiting.has(overlay.id),
  onPressedMoveEnd: ({ overlay }) => {
    endDrag(overlay);
    return false;
  },
};

let registered = false;
export function registerKlinePill() {
  if (registered) return;
  registered = true;
  registerOverlay(template);
}

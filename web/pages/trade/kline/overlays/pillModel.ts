// The second chart's line overlays as records: what each line says, how wide its pill row is,
// and where the rows of a chart sit so that order pills line up in one column.
import { colorTokens as c } from '../../../../app/styles/colorTokens';

type LineKind = 'order' | 'position' | 'liquidation' | 'mark';
export type SegmentKey = 'pill1' | 'pill2' | 'pill3';
export type ActionType = 'cancelOrder' | 'reverse' | 'close';

export interface KlineLineOverlay {
  id: string;
  price: number;
  kind: LineKind;
  orderStyle?: 'stop' | 'limit';
  pill1?: string;
  pill2?: string;
  pill3?: string;
  lineColor: string;
  textColor: string;
  axisText: string;
  secondaryAxisText?: string;
  secondaryAxisColor?: string;
  axisFill?: string;
  actions: { type: ActionType; text: string }[];
  actionHandlers: Partial<Record<ActionType, () => void>>;
  segmentHandlers: Partial<Record<SegmentKey, () => void>>;
  tooltips: Partial<Record<SegmentKey | ActionType, string>>;
  onDrag?: (price: number) => void;
  pillWidth?: number;
  pillX?: number;
  hoveredTooltip?: SegmentKey | ActionType | null;
}

export const SEGMENT_HEIGHT = 20;
const CHAR_WIDTH = 5;
const MIN_CONTENT = 10;
const PAD_X = 6;
const ACTION_CONTENT = 10;
export const AXIS_WIDTH = 64;
const LIQUIDATION_PILL_X = 150;
const POSITION_GAP = 8;

export const segmentWidth = (text: string) => Math.max(MIN_CONTENT, text.length * CHAR_WIDTH) + 2 * PAD_X;
export const actionWidth = () => ACTION_CONTENT + 2 * PAD_X;

export const segmentsOf = (o: KlineLineOverlay) =>
  (['pill1', 'pill2', 'pill3'] as const).filter((k) => o[k] !== undefined && o[k] !== '').map((k) => ({ key: k, text: o[k]! }));

export function pillWidth(o: KlineLineOverlay): number {
  return segmentsOf(o).reduce((w, s) => w + segmentWidth(s.text), 0) + o.actions.length * actionWidth();
}

/** Stop pills start at 0, limit pills end where the widest stop pill (else limit pill) ends, the position right of them. */
export function placeColumns(list: KlineLineOverlay[]): KlineLineOverlay[] {
  const widest = (style: 'stop' | 'limit') =>
    list
      .filter((o) => o.kind === 'order' && o.orderStyle === style && o.pillWidth !== undefined)
      .reduce((m, o) => Math.max(m, o.pillWidth!), -1);
  const stop = widest('stop');
  const limit = widest('limit');
  const edge = stop >= 0 ? stop : limit >= 0 ? limit : null;
  return list.map((o) => {
    if (o.kind === 'liquidation') return { ...o, pillX: LIQUIDATION_PILL_X };
    if (edge === null || o.pillWidth === undefined) return o;
    if (o.kind === 'order') return { ...o, pillX: o.orderStyle === 'stop' ? 0 : edge - o.pillWidth };
    if (o.kind === 'position') return { ...o, pillX: edge + POSITION_GAP };
    return o;
  });
}

const ANCHOR: Record<LineKind, number> = { order: 70, position: 50, liquidation: 80, mark: 5 };

/** The row's left edge in the pane. */
export function pillLeft(o: Pick<KlineLineOverlay, 'kind' | 'pillX'>, total: number, paneWidth: number): number {
  if (o.pillX !== undefined) return Math.max(0, Math.min(paneWidth - total, o.pillX));
  const anchor = ANCHOR[o.kind] ?? 50;
  const margin = paneWidth < 380 ? 40 : 64;
  let x: number;
  if (anchor >= 60) x = margin;
  else if (anchor <= 40) x = paneWidth - margin - total;
  else x = paneWidth - paneWidth * 0.4 - total;
  return Math.max(12, Math.min(paneWidth - total, x));
}

export interface SegmentStyle {
  fill: string;
  text: string;
  border?: string;
  borderWidth?: number;
  separator?: string;
}

/** Fill, text and border of each segment by the line's kind. */
export function segmentStyle(o: KlineLineOverlay, key: SegmentKey | ActionType): SegmentStyle {
  const line = o.lineColor;
  if (o.kind === 'liquidation') return { fill: c['gray-12'], text: c['gray-4'], border: line, borderWidth: 1 };
  if (o.kind === 'position') {
    if (key === 'pill1') return { fill: c['gray-3'], text: c['gray-7'], border: line, borderWidth: 1 };
    if (key === 'pill2') return { fill: c.black, text: c['gray-0'], border: line };
    if (key === 'pill3') return { fill: c['gray-0'], text: c['gray-7'] };
    if (key === 'reverse') return { fill: c['gray-10'], text: c['orange-7'], border: line, borderWidth: 1 };
    return { fill: c.black, text: c['red-7'] };
  }
  if (key === 'cancelOrder') return { fill: c.black, text: c['gray-5'], border: c['blue-5'], borderWidth: 1 };
  if (key === 'pill3') return { fill: c['blue-7'], text: c['gray-0'] };
  const stop = o.orderStyle !== 'limit';
  if (key === 'pill1')
    return stop
      ? { fill: c['gray-3'], text: c['gray-7'], border: line, borderWidth: 1, separator: line }
      : { fill: c.black, text: c['gray-3'], border: line, borderWidth: 1 };
  return stop ? { fill: c.black, text: c['gray-0'] } : { fill: c.black, text: c['gray-3'] };
}

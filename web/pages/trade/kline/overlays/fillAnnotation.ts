// The "kline-simple-annotation" overlay: a lettered circle above a bar, with its text on hover.
import { registerOverlay, type OverlayFigure } from 'klinecharts';
import { colorTokens as c } from '../../../../app/styles/colorTokens';

export const FILL_ANNOTATION = 'kline-simple-annotation';
const R = 8;

export interface FillAnnotation {
  label: 'S' | 'B';
  color: string;
  stack: number;
  text: string;
  hovered?: boolean;
}

let registered = false;
export function registerFillAnnotation() {
  if (registered) return;
  registered = true;
  registerOverlay<FillAnnotation>({
    name: FILL_ANNOTATION,
    totalStep: 2,
    // Not locked, so that it answers the pointer; it never moves.
    onPressedMoving: () => true,
    needDefaultPointFigure: false,
    needDefaultXAxisFigure: false,
    needDefaultYAxisFigure: false,
    createPointFigures: ({ coordinates, bounding, overlay }): OverlayFigure[] => {
      const p = coordinates[0];
      if (!p) return [];
      const d = overlay.extendData;
      const y = p.y - bounding.height * 0.08 - 3 * R * d.stack;
      const figures: OverlayFigure[] = [
        { key: 'circle', type: 'circle', attrs: { x: p.x, y, r: R }, styles: { style: 'fill', color: d.color } },
        {
          type: 'text',
          attrs: { x: p.x, y, text: d.label, align: 'center', baseline: 'middle' },
          styles: {
            color: c['gray-0'],
            size: 10,
            backgroundColor: 'transparent',
            borderSize: 0,
            paddingLeft: 0,
            paddingRight: 0,
            paddingTop: 0,
            paddingBottom: 0,
          },
          ignoreEvent: true,
        },
      ];
      if (d.hovered) {
        const w = d.text.length * 6 + 16;
        const x = Math.max(0, Math.min(bounding.width - w, p.x - w / 2));
        const top = Math.max(0, y - R - 6 - 22);
        figures.push({
          type: 'rect',
          attrs: { x, y: top, width: w, height: 22 },
          styles: { style: 'fill', color: c['gray-9'], borderRadius: 2 },
          ignoreEvent: true,
        });
        figures.push({
          type: 'text',
          attrs: { x: x + w / 2, y: top + 11, text: d.text, align: 'center', baseline: 'middle' },
          styles: {
            color: c['gray-1'],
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
      }
      return figures;
    },
    onMouseEnter: ({ overlay, chart }) => {
      chart.overrideOverlay({ id: overlay.id, extendData: { ...overlay.extendData, hovered: true } });
      return false;
    },
    onMouseLeave: ({ overlay, chart }) => {
      chart.overrideOverlay({ id: overlay.id, extendData: { ...overlay.extendData, hovered: false } });
      return false;
    },
  });
}

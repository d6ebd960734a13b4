// The two drawings the kit adds to the candle library: fill marks and price lines.
import { registerOverlay, type OverlayFigure } from 'klinecharts';

export interface MarkData {
  label: string;
  text: string;
  background: string;
  border: string;
  labelColor: string;
  size: number;
}
export interface LineButton {
  key: 'cancel' | 'close' | 'reverse';
  icon: string;
  background: string;
  border: string;
  iconColor: string;
}
export interface LineData {
  text: string;
  quantity: string;
  color: string;
  bodyBackground: string;
  bodyBorder: string;
  bodyText: string;
  quantityBackground: string;
  quantityBorder: string;
  buttons: LineButton[];
  dashed: boolean;
  length: number;
}

let registered = false;
export function registerKitOverlays() {
  if (registered) return;
  registered = true;
  registerOverlay<MarkData>({
    name: 'kitMark',
    totalStep: 2,
    lock: true,
    needDefaultPointFigure: false,
    createPointFigures: ({ coordinates, overlay }): OverlayFigure[] => {
      const d = overlay.extendData;
      const c = coordinates[0];
      if (!c) return [];
      const r = d.size / 2;
      return [
        {
          type: 'circle',
          attrs: { x: c.x, y: c.y, r },
          styles: { style: 'stroke_fill', color: d.background, borderColor: d.border, borderSize: 0 },
        },
        {
          type: 'text',
          attrs: { x: c.x, y: c.y, text: d.label, align: 'center', baseline: 'middle' },
          styles: {
            color: d.labelColor,
            size: 9,
            backgroundColor: 'transparent',
            borderSize: 0,
            paddingLeft: 0,
            paddingRight: 0,
            paddingTop: 0,
            paddingBottom: 0,
          },
        },
      ];
    },
  });
  registerOverlay<LineData>({
    name: 'kitLine',
    totalStep: 2,
    needDefaultPointFigure: false,
    needDefaultXAxisFigure: false,
    needDefaultYAxisFigure: false,
    createPointFigures: ({ coordinates, bounding, overlay }): OverlayFigure[] => {
      const d = overlay.extendData;
      const c = coordinates[0];
      if (!c) return [];
      const line: OverlayFigure = {
        key: 'line',
        type: 'line',
        attrs: {
          coordinates: [
            { x: 0, y: c.y },
            { x: bounding.width, y: c.y },
          ],
        },
        styles: { style: d.dashed ? 'dashed' : 'solid', color: d.color, size: 1, dashedValue: [4, 3] },
      };
      // The body sits right-aligned at the line's length, its boxes side by side: text, quantity, buttons.
      const boxes = lineBoxes(d);
      const total = boxes.reduce((w, b) => w + b.width, 0);
      let x = Math.max(0, Math.min(bounding.width - total, bounding.width * (1 - d.length)));
      const figures: OverlayFigure[] = [line];
      for (const b of boxes) {
        figures.push({
          key: b.key,
          type: 'rect',
          attrs: { x, y: c.y - LINE_BOX_HEIGHT / 2, width: b.width, height: LINE_BOX_HEIGHT },
          styles: { style: 'stroke_fill', color: b.fill, borderColor: b.border, borderSize: 1 },
        });
        figures.push({
          key: b.key,
          type: 'text',
          attrs: { x: x + b.width / 2, y: c.y, text: b.text, align: 'center', baseline: 'middle' },
          styles: {
            color: b.textColor,
            size: 10,
            weight: 'bold',
            backgroundColor: 'transparent',
            borderSize: 0,
            paddingLeft: 0,
            paddingRight: 0,
            paddingTop: 0,
            paddingBottom: 0,
          },
        });
        x += b.width;
      }
      return figures;
    },
  });
}

const LINE_BOX_HEIGHT = 18;
const CHAR_WIDTH = 6;

interface LineBox {
  key: string;
  text: string;
  width: number;
  fill: string;
  border: string;
  textColor: string;
}

function lineBoxes(d: LineData): LineBox[] {
  const box = (key: string, text: string, fill: string, border: string, textColor: string): LineBox => ({
    key,
    text,
    width: text.length * CHAR_WIDTH + 10,
    fill,
    border,
    textColor,
  });
  const out: LineBox[] = [];
  if (d.text) out.push(box('body', d.text, d.bodyBackground, d.bodyBorder, d.bodyText));
  if (d.quantity) out.push(box('quantity', d.quantity, d.quantityBackground, d.quantityBorder, d.quantityBorder));
  for (const b of d.buttons) out.push(box(b.key, b.icon, b.background, b.border, b.iconColor));
  return out;
}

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
export interface LineData {
  text: string;
  quantity: string;
  color: string;
  bodyBackground: string;
  bodyText: string;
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
        { type: 'circle', attrs: { x: c.x, y: c.y, r }, styles: { style: 'stroke_fill', color: d.background, borderColor: d.border, borderSize: 0 } },
        { type: 'text', attrs: { x: c.x, y: c.y, text: d.label, align: 'center', baseline: 'middle' }, styles: { color: d.labelColor, size: 9, backgroundColor: 'transparent', borderSize: 0, paddingLeft: 0, paddingRight: 0, paddingTop: 0, paddingBottom: 0 } },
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
      const bodyX = bounding.width * (1 - d.length);
      const label = d.quantity ? `${d.text}  ${d.quantity}` : d.text;
      return [
        {
          type: 'line',
          attrs: { coordinates: [{ x: 0, y: c.y }, { x: bounding.width, y: c.y }] },
          styles: { style: d.dashed ? 'dashed' : 'solid', color: d.color, size: 1, dashedValue: [4, 3] },
        },
        ...(label
          ? [
              {
                type: 'text',
                attrs: { x: bodyX, y: c.y, text: label, align: 'left', baseline: 'middle' },
                styles: { color: d.bodyText, size: 10, backgroundColor: d.bodyBackground, borderColor: d.color, borderSize: 1, paddingLeft: 4, paddingRight: 4, paddingTop: 2, paddingBottom: 2 },
              } as OverlayFigure,
            ]
          : []),
      ];
    },
  });
}

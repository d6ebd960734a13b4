// Text and icon metrics of the candle chart's overlay labels.
import { KLINE_AVG_CHAR_WIDTH, KLINE_LABEL_FONT_SIZE } from './klineStyles';

let context: CanvasRenderingContext2D | null | undefined;

function measuringContext(): CanvasRenderingContext2D | null {
  if (context !== undefined) return context;
  try {
    context = typeof document !== 'undefined' ? document.createElement('canvas').getContext('2d') : null;
  } catch {
    context = null;
  }
  if (context) context.font = `${KLINE_LABEL_FONT_SIZE}px sans-serif`;
  return context;
}

export function measureLabelWidth(text: string): number {
  const ctx = measuringContext();
  return ctx ? ctx.measureText(text).width : KLINE_AVG_CHAR_WIDTH * text.length;
}

export function getSvgStrokeWidth(svg: string): number | null {
  const m = /stroke-width\s*=\s*(["'])(.*?)\1/.exec(svg);
  if (!m) return null;
  const v = Number.parseFloat(m[2]);
  return Number.isFinite(v) ? v : null;
}

export interface ParsedSvgIcon {
  viewBox: [number, number, number, number];
  baseStroke: number | null;
  paths: string[];
  lines: [number, number, number, number][];
  polylines: [number, number][][];
}

const attr = (tag: string, name: string) => new RegExp(`\\b${name}\\s*=\\s*(["'])(.*?)\\1`).exec(tag)?.[2];
const nums = (text: string | undefined) =>
  (text ?? '')
    .trim()
    .split(/[\s,]+/)
    .filter(Boolean)
    .map(Number);

function parseSvgIcon(svg: string): ParsedSvgIcon {
  const vb = nums(attr(/<svg\b[^>]*>/.exec(svg)?.[0] ?? '', 'viewBox'));
  const tags = (name: string) => svg.match(new RegExp(`<${name}\\b[^>]*>`, 'g')) ?? [];
  return {
    viewBox: vb.length === 4 ? (vb as [number, number, number, number]) : [0, 0, 24, 24],
    baseStroke: getSvgStrokeWidth(svg),
    paths: tags('path')
      .map((t) => attr(t, 'd'))
      .filter((d): d is string => !!d),
    lines: tags('line').map((t) => ['x1', 'y1', 'x2', 'y2'].map((k) => Number(attr(t, k) ?? 0)) as [number, number, number, number]),
    polylines: tags('polyline').map((t) => {
      const p = nums(attr(t, 'points'));
      const out: [number, number][] = [];
      for (let i = 0; i + 1 < p.length; i += 2) out.push([p[i], p[i + 1]]);
      return out;
    }),
  };
}

const cache = new Map<string, ParsedSvgIcon>();
/** Parsed SVG icons keyed by their text; each text is parsed once. */
export const svgIconCache = {
  get(svg: string): ParsedSvgIcon {
    let icon = cache.get(svg);
    if (!icon) {
      icon = parseSvgIcon(svg);
      cache.set(svg, icon);
    }
    return icon;
  },
  has: (svg: string) => cache.has(svg),
  clear: () => cache.clear(),
};

// What the scale boxes keep of typed text, and the preview's rows.
import type { ScaleRung } from '../../../../trading/scale/scaleOrders';

export function acceptOrderCount(text: string, max: number): string | null {
  if (!/^\d*$/.test(text)) return null;
  return text !== '' && Number(text) > max ? String(max) : text;
}

export function acceptSkew(text: string): string | null {
  if (!/^\d*\.?\d{0,2}$/.test(text)) return null;
  return Number(text) > 100 ? '100' : text;
}

export interface PreviewRow {
  price: number;
  size: number;
  share: string;
}

/** The sorted ladder with each rung's share of the size; reversed when the start is above the end. */
export function previewRows(rungs: readonly ScaleRung[], total: number, startAboveEnd: boolean): PreviewRow[] {
  const rows = rungs.map((r) => ({ price: r.price, size: r.size, share: total ? `${((r.size / total) * 100).toFixed(2)}%` : '-' }));
  return startAboveEnd ? rows.reverse() : rows;
}

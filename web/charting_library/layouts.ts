// Multi-chart layouts: how many charts each shows and how the grid places them.
import type { LayoutType } from './types';

const GRID: Record<LayoutType, [count: number, columns: string, rows: string, areas?: string]> = {
  s: [1, '1fr', '1fr'],
  '2h': [2, '1fr 1fr', '1fr'],
  '2v': [2, '1fr', '1fr 1fr'],
  '3h': [3, '1fr 1fr 1fr', '1fr'],
  '3v': [3, '1fr', '1fr 1fr 1fr'],
  '2-1': [3, '1fr 1fr', '1fr 1fr', '"a b" "c c"'],
  '3s': [3, '1fr 1fr', '1fr 1fr', '"a b" "a c"'],
  '4h': [4, '1fr 1fr 1fr 1fr', '1fr'],
  '4v': [4, '1fr', '1fr 1fr 1fr 1fr'],
  '4s': [4, '2fr 1fr', '1fr 1fr 1fr', '"a b" "a c" "a d"'],
  '2-2': [4, '1fr 1fr', '2fr 1fr', '"a b" "c d"'],
  '4': [4, '1fr 1fr', '1fr 1fr'],
};

export const isLayout = (v: unknown): v is LayoutType => typeof v === 'string' && Object.hasOwn(GRID, v);
export const layoutCount = (l: LayoutType) => GRID[l][0];

export function applyGrid(host: HTMLElement, layout: LayoutType, panes: HTMLElement[]) {
  const [, columns, rows, areas] = GRID[layout];
  host.style.gridTemplateColumns = columns;
  host.style.gridTemplateRows = rows;
  host.style.gridTemplateAreas = areas ?? '';
  panes.forEach((p, i) => {
    p.style.gridArea = areas ? 'abcd'[i] : '';
  });
}

/** The grid cell of a layout's chart, set before the chart first measures itself. */
export const gridAreaOf = (layout: LayoutType, index: number) => (GRID[layout][3] ? 'abcd'[index] : '');

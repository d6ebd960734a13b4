// Which stored lists the desktop grid uses, how its changes are saved, and the one stored-data repair.
import { getBreakpointFromWidth } from 'react-grid-layout';
import { perpsInfoItems, spotInfoItems, type OrderBookTradesLayout } from '../../../core/preferences/layout/layoutSchema';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { cloneTradeLayouts, tradeLayouts, type GridItem, type TradeLayouts } from '../../../core/preferences/layout/tradeLayouts';

export type GridBreakpoint = 'smallDesktop' | 'desktop' | 'wideDesktop';
export const GRID_BREAKPOINTS: Record<GridBreakpoint, number> = { smallDesktop: 845, desktop: 1260, wideDesktop: 1880 };
export const GRID_COLS: Record<GridBreakpoint, number> = { smallDesktop: 28, desktop: 28, wideDesktop: 28 };
export const GRID_ROW_HEIGHT = 32;
export const GRID_MARGIN = [4, 4] as const;

/** A breakpoint applies only when the container is strictly wider than its width. */
export const breakpointForWidth = (width: number): GridBreakpoint => getBreakpointFromWidth<GridBreakpoint>(GRID_BREAKPOINTS, width);

export interface LayoutKeys {
  tabletKey: string;
  desktopKey: string;
  wideDesktopKey: string;
}

const PRESET_KEYS: Record<OrderBookTradesLayout, LayoutKeys> = {
  tab: { tabletKey: 'smallDesktop', desktopKey: 'desktop', wideDesktopKey: 'wideDesktop' },
  stacked: { tabletKey: 'smallStacked', desktopKey: 'stackedOrderBook', wideDesktopKey: 'wideStackedOrderBook' },
  large: { tabletKey: 'smallLargeOrderBook', desktopKey: 'largeOrderBook', wideDesktopKey: 'wideLargeOrderBook' },
};
export const layoutKeysFor = (arrangement: OrderBookTradesLayout): LayoutKeys => PRESET_KEYS[arrangement];

export type LayoutsByBreakpoint = Record<GridBreakpoint, GridItem[]>;

export function activeLayoutsFor(stored: TradeLayouts, keys: LayoutKeys): LayoutsByBreakpoint {
  const pick = (key: string) => stored[key] ?? tradeLayouts[key];
  return { smallDesktop: pick(keys.tabletKey), desktop: pick(keys.desktopKey), wideDesktop: pick(keys.wideDesktopKey) };
}

/** The three lists the grid reports, under the preset keys of the arrangement in effect. */
export function saveLayoutsFor(keys: LayoutKeys, all: Partial<Record<string, readonly GridItem[]>>): TradeLayouts {
  const plain = (list: readonly GridItem[] | undefined) => (list ?? []).map(toStoredItem);
  return {
    [keys.desktopKey]: plain(all.desktop),
    [keys.tabletKey]: plain(all.smallDesktop),
    [keys.wideDesktopKey]: plain(all.wideDesktop),
  };
}

/** The grid engine adds its own fields (moved, static…); only geometry and limits are stored. */
function toStoredItem(it: GridItem): GridItem {
  const out: GridItem = { i: it.i, x: it.x, y: it.y, w: it.w, h: it.h };
  for (const k of ['minW', 'maxW', 'minH', 'maxH'] as const) {
    const v = it[k];
    if (typeof v === 'number' && Number.isFinite(v)) out[k] = v;
  }
  return out;
}

const TABLES_ITEM = 'UserPositionsAndOrderTables';

/** Older saves limited the tables item's height; it now has minH 6 and no maxH. Null when nothing changes. */
export function migrateStoredLayouts(stored: TradeLayouts): TradeLayouts | null {
  if (!stored.smallDesktop || !stored.desktop) return null;
  let changed = false;
  const fix = (list: GridItem[]) =>
    list.map((it) => {
      if (it.i !== TABLES_ITEM || (it.minH === 6 && it.maxH === undefined)) return it;
      if (it.minH === undefined && it.maxH === undefined) return it;
      changed = true;
      const { maxH: _drop, ...rest } = it;
      return it.minH !== undefined ? { ...rest, minH: 6 } : rest;
    });
  const next = { ...stored, smallDesktop: fix(stored.smallDesktop), desktop: fix(stored.desktop) };
  return changed ? next : null;
}

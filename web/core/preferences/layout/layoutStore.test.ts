// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { LAYOUT_STORAGE_KEY, useLayoutPreference, useLayoutStore } from './layoutStore';
import { TABLE_IDS } from './layoutSchema';
import { tradeLayouts } from './tradeLayouts';
import { getColumnVisibility, getTableColumnOptions, mergeColumnVisibility } from './columnVisibility';

const load = (stored: unknown) => {
  localStorage.setItem(LAYOUT_STORAGE_KEY, typeof stored === 'string' ? stored : JSON.stringify(stored));
  useLayoutStore.getState().loadLayoutPreferences();
  return useLayoutStore.getState().layoutPreferences;
};

beforeEach(() => localStorage.clear());

describe('loading the layout preferences', () => {
  test('nothing stored, bad JSON or a non-object give every default', () => {
    for (const stored of [null, '{oops', '[1,2]', '"x"']) {
      if (stored === null) localStorage.removeItem(LAYOUT_STORAGE_KEY);
      else localStorage.setItem(LAYOUT_STORAGE_KEY, stored);
      useLayoutStore.getState().loadLayoutPreferences();
      const p = useLayoutStore.getState().layoutPreferences;
      expect(p.desktopTradeViewLayoutsV2).toEqual(tradeLayouts);
      expect(p.orderBookTradesLayout).toBe('tab');
      expect(p.depositMethod).toBe('funkit');
      expect(Object.keys(p.visibleTableColumns)).toEqual([...TABLE_IDS]);
    }
  });

  test('each key falls back on its own; unknown keys are dropped', () => {
    const p = load({ orderBookTradesLayout: 'grid', chartProvider: 'klinecharts', chartType: 'x', stray: 1 });
    expect(p.orderBookTradesLayout).toBe('tab');
    expect(p.chartProvider).toBe('klinecharts');
    expect(p.chartType).toBe(1);
    expect(p).not.toHaveProperty('stray');
  });

  test('a grid item without h resets only the layouts', () => {
    const layouts = { desktop: [{ i: 'InfoBox', x: 0, y: 0, w: 3 }] };
    const p = load({ desktopTradeViewLayoutsV2: layouts, chartProvider: 'klinecharts' });
    expect(p.desktopTradeViewLayoutsV2).toEqual(tradeLayouts);
    expect(p.chartProvider).toBe('klinecharts');
  });

  test('a stored item keeps its minimum width and loses unknown fields', () => {
    const item = { i: 'OrderBook', x: 1, y: 2, w: 9, h: 10, minW: 8, minH: 6, moved: true };
    const p = load({ desktopTradeViewLayoutsV2: { desktop: [item] } });
    expect(p.desktopTradeViewLayoutsV2.desktop).toEqual([{ i: 'OrderBook', x: 1, y: 2, w: 9, h: 10, minW: 8, minH: 6 }]);
  });

  test('a missing table id starts empty while the other tables keep their choices', () => {
    const stored = Object.fromEntries(TABLE_IDS.filter((id) => id !== 'strategies').map((id) => [id, {}]));
    stored.positions = { pnl: { label: 'PnL', visible: false } };
    stored.assets = { bad: { label: 1 } } as never;
    const p = load({ visibleTableColumns: stored });
    expect(p.visibleTableColumns.strategies).toEqual({});
    expect(p.visibleTableColumns.positions).toEqual({ pnl: { label: 'PnL', visible: false } });
    expect(p.visibleTableColumns.assets).toEqual({});
  });
});

describe('writing', () => {
  test('an updater sees the live value, so two calls before a render flip twice', () => {
    const { result } = renderHook(() => useLayoutPreference('orderBookAskBidRatio'));
    const setter = result.current[1];
    act(() => {
      setter((v) => !v);
      setter((v) => !v);
    });
    expect(result.current[0]).toBe(false);
    act(() => setter((v) => !v));
    expect(result.current[0]).toBe(true);
    expect(JSON.parse(localStorage.getItem(LAYOUT_STORAGE_KEY)!).orderBookAskBidRatio).toBe(true);
    expect(result.current[1]).toBe(setter);
  });

  test('a refused storage write leaves the state unchanged', () => {
    const spy = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    try {
      useLayoutStore.getState().setLayoutPreference('chartProvider', 'klinecharts');
      expect(useLayoutStore.getState().layoutPreferences.chartProvider).toBe('tradingview');
    } finally {
      spy.mockRestore();
    }
  });
});

describe('column visibility', () => {
  test('options, merging and reading', () => {
    const options = getTableColumnOptions([
      { id: 'a', header: 'Alpha' },
      { id: 'b', header: () => null, meta: { label: 'Beta' } },
      { id: 'c', header: 'Locked', meta: { locked: true } },
      { id: 'd', header: () => null },
      { header: 'No id' },
    ]);
    expect(options).toEqual([
      { id: 'a', label: 'Alpha' },
      { id: 'b', label: 'Beta' },
    ]);
    const stored = {
      positions: { a: { label: 'Old', visible: false }, gone: { label: 'G', visible: true } },
      assets: { x: { label: 'X', visible: false } },
    };
    const merged = mergeColumnVisibility(stored, 'positions', options);
    expect(merged.positions).toEqual({ a: { label: 'Alpha', visible: false }, b: { label: 'Beta', visible: true } });
    expect(merged.assets).toBe(stored.assets);
    expect(getColumnVisibility(merged, 'positions')).toEqual({ a: false, b: true });
    expect(getColumnVisibility(merged, 'nope')).toEqual({});
  });
});

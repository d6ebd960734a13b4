import { tradeLayouts } from '../../../core/preferences/layout/tradeLayouts';
import { activeLayoutsFor, breakpointForWidth, layoutKeysFor, migrateStoredLayouts, saveLayoutsFor } from './gridLayouts';

test.each([
  [600, 'smallDesktop'],
  [845, 'smallDesktop'],
  [846, 'smallDesktop'],
  [1260, 'smallDesktop'],
  [1261, 'desktop'],
  [1880, 'desktop'],
  [1881, 'wideDesktop'],
])('a %i px container uses %s', (width, bp) => {
  expect(breakpointForWidth(width)).toBe(bp);
});

describe('stored layouts', () => {
  const moved = [{ i: 'InfoBox', x: 1, y: 0, w: 10, h: 1, minW: 8, moved: false, static: false }];

  test('a change while "stacked" writes exactly the three stacked keys, keeping limits and dropping engine fields', () => {
    const saved = saveLayoutsFor(layoutKeysFor('stacked'), { desktop: moved as never, smallDesktop: [], wideDesktop: undefined });
    expect(Object.keys(saved).sort()).toEqual(['smallStacked', 'stackedOrderBook', 'wideStackedOrderBook']);
    expect(saved.stackedOrderBook).toEqual([{ i: 'InfoBox', x: 1, y: 0, w: 10, h: 1, minW: 8 }]);
    expect(saved.wideStackedOrderBook).toEqual([]);
  });

  test('switching tab -> large -> tab gives back the stored tab lists; absent keys use the presets', () => {
    const stored = { ...tradeLayouts, desktop: moved as never, largeOrderBook: undefined as never };
    const large = activeLayoutsFor(stored, layoutKeysFor('large'));
    expect(large.desktop).toBe(tradeLayouts.largeOrderBook);
    expect(large.desktop.some((it) => it.i === 'Trades')).toBe(true);
    const tab = activeLayoutsFor(stored, layoutKeysFor('tab'));
    expect(tab.desktop).toBe(stored.desktop);
    expect(tab.smallDesktop).toBe(tradeLayouts.smallDesktop);
  });

  test('the tables item of the two small lists gets minH 6 and loses maxH; other lists are untouched', () => {
    const tables = { i: 'UserPositionsAndOrderTables', x: 0, y: 17, w: 23, h: 11, minH: 4, maxH: 12 };
    const stored = { ...tradeLayouts, desktop: [tables], smallDesktop: [{ ...tables, minH: 6 }], wideDesktop: [tables] };
    const out = migrateStoredLayouts(stored)!;
    expect(out.desktop).toEqual([{ i: 'UserPositionsAndOrderTables', x: 0, y: 17, w: 23, h: 11, minH: 6 }]);
    expect(out.smallDesktop[0]).not.toHaveProperty('maxH');
    expect(out.wideDesktop).toBe(stored.wideDesktop);
    expect(migrateStoredLayouts(out)).toBeNull();
    expect(migrateStoredLayouts(tradeLayouts)).toBeNull();
    expect(migrateStoredLayouts({ desktop: [tables] })).toBeNull();
  });
});

test('presets keep the geometry their arrangement needs', () => {
  const ids = (k: string) => tradeLayouts[k].map((it) => it.i);
  for (const k of ['smallDesktop', 'desktop', 'wideDesktop']) expect(ids(k)).not.toContain('Trades');
  for (const k of [
    'smallStacked',
    'stackedOrderBook',
    'wideStackedOrderBook',
    'smallLargeOrderBook',
    'largeOrderBook',
    'wideLargeOrderBook',
  ])
    expect(ids(k)).toContain('Trades');
  expect(tradeLayouts.wideStackedOrderBook.map((it) => it.i).slice(3, 5)).toEqual(['OrderBook', 'Trades']);
  expect(tradeLayouts.stackedOrderBook.find((it) => it.i === 'Trades')).toMatchObject({ x: 18, y: 9, w: 5, h: 8, minW: 5, minH: 6 });
  expect(tradeLayouts.largeOrderBook.find((it) => it.i === 'OrderBook')).toMatchObject({ x: 13, y: 0, w: 5, h: 17 });
});

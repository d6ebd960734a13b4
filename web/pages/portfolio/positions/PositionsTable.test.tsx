// @vitest-environment jsdom
// What changes when the positions table shows a pool's positions rather than the user's own.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Profiler } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { ResponsiveOverride } from '../../../app/ui/responsive';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { useAppStore } from '../../../core/store/appStore';
import { PositionsTable } from './PositionsTable';

const POOL = 140_737_488_355_329;
const initial = useAppStore.getState();
const initialLayout = useLayoutStore.getState().layoutPreferences;

beforeAll(() => {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
    width: 1200,
    height: 320,
    top: 0,
    left: 0,
    right: 1200,
    bottom: 320,
    x: 0,
    y: 0,
    toJSON() {},
  });
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(320);
  vi.spyOn(Element.prototype, 'clientWidth', 'get').mockReturnValue(1200);
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  const ids = Object.keys(initial.perpsOrderBookMetas).slice(0, 2).map(Number);
  useAppStore.setState({
    accounts: {
      [POOL]: {
        positions: {
          // A long in profit and a short in loss: 2 x (2,100 - 2,000) and 1 x (110 - 100) x -1.
          [ids[0]]: {
            market_id: ids[0],
            position: 2,
            sign: 1,
            avg_entry_price: 2_000,
            initial_margin_fraction: 500,
            margin_mode: 0,
            allocated_margin: 0,
          },
          [ids[1]]: {
            market_id: ids[1],
            position: 1,
            sign: -1,
            avg_entry_price: 100,
            initial_margin_fraction: 500,
            margin_mode: 0,
            allocated_margin: 0,
          },
        },
      },
    },
    perpsMarketsStats: { [ids[0]]: { mark_price: 2_100, mid_price: 2_100 }, [ids[1]]: { mark_price: 110, mid_price: 110 } },
    preferences: {
      ...initial.preferences,
      hidePnl: true,
      tableSortingPositionsPortfolio: [{ id: 'sizeUsd', desc: true }],
      tableSortingPositionsPools: [{ id: 'sizeUsd', desc: true }],
    },
    tableFilters: { ...initial.tableFilters, side: 'bids' },
  } as never);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  useAppStore.setState(initial, true);
  useLayoutStore.setState({ layoutPreferences: initialLayout });
});

const mount = (isPublicPool: boolean, isMobile = false) =>
  render(
    <ResponsiveOverride value={{ isMobile, isTablet: isMobile }}>
      <TooltipProvider>
        <PositionsTable accountIndex={POOL} navigateToMarket={() => {}} isPublicPool={isPublicPool} />
      </TooltipProvider>
    </ResponsiveOverride>,
  );
const profits = () => screen.getAllByTestId('position-pnl').map((c) => c.textContent?.split(' (')[0]);
const prefs = () => useAppStore.getState().preferences;

describe('a pool table', () => {
  test.each([
    // pool, profits shown (the side filter keeps only longs on the user's table)
    [false, ['***']],
    [true, ['$200.00', '-$10.00']],
  ])('pool %s: hidden profit and the side filter apply only to the user table', (pool, shown) => {
    mount(pool);
    expect(profits()).toEqual(shown);
  });

  test('sorts by its own preference and leaves the user table sort alone', () => {
    mount(true);
    fireEvent.click(screen.getByRole('button', { name: /^Position Value/ }));
    act(() => void vi.advanceTimersByTime(600));
    expect(prefs().tableSortingPositionsPools).toEqual([{ id: 'sizeUsd', desc: false }]);
    expect(prefs().tableSortingPositionsPortfolio).toEqual([{ id: 'sizeUsd', desc: true }]);
    expect(profits()).toEqual(['-$10.00', '$200.00']);
  });

  test.each([
    // pool, mark price column shown, card list height on a phone
    [false, false, '437px'],
    [true, true, '326px'],
  ])('pool %s: the stored column choice applies only to the user table; a phone shows it %s high', (pool, markShown, height) => {
    const stored = useLayoutStore.getState().layoutPreferences.visibleTableColumns;
    useLayoutStore.setState({
      layoutPreferences: {
        ...useLayoutStore.getState().layoutPreferences,
        visibleTableColumns: { ...stored, positions: { markPrice: { label: 'Mark Price', visible: false } } },
      },
    });
    mount(pool);
    expect(screen.queryAllByRole('button', { name: /^(Mark Price|mark_price)/ }).length > 0).toBe(markShown);
    cleanup();
    mount(pool, true);
    expect(screen.getByTestId('positions-table').style.height).toBe(height);
  });
});

test('a flush redraws the rows only when it moves a held market', () => {
  const [held, , other] = Object.keys(initial.perpsOrderBookMetas).map(Number);
  let renders = 0;
  render(
    <Profiler id="positions" onRender={() => renders++}>
      <TooltipProvider>
        <PositionsTable accountIndex={POOL} navigateToMarket={() => {}} isPublicPool />
      </TooltipProvider>
    </Profiler>,
  );
  const flush = (id: number, mark: number) =>
    act(() =>
      useAppStore.setState((s) => ({ perpsMarketsStats: { ...s.perpsMarketsStats, [id]: { mark_price: mark, mid_price: mark } } })),
    );
  renders = 0;
  flush(other, 5);
  expect(renders).toBe(0);
  // a held market's mid alone values no profit unless the market is a real-world asset
  act(() =>
    useAppStore.setState((s) => ({ perpsMarketsStats: { ...s.perpsMarketsStats, [held]: { mark_price: 2_100, mid_price: 2_150 } } })),
  );
  expect(renders).toBe(0);
  flush(held, 2_200);
  act(() => void vi.advanceTimersByTime(600));
  expect(profits()).toEqual(['$400.00', '-$10.00']);
});

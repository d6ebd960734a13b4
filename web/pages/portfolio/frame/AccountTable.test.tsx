// @vitest-environment jsdom
import { createColumnHelper } from '@tanstack/react-table';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { useAppStore } from '../../../core/store/appStore';
import { AccountTable } from './AccountTable';

type Row = { name: string; size: number };
const column = createColumnHelper<Row>();
const columns = [
  column.accessor('name', { header: 'Name', meta: { locked: true } }),
  column.accessor('size', { id: 'sizeUsd', header: 'Size', sortDescFirst: true }),
] as never;
const rows: Row[] = [
  { name: 'a', size: 1 },
  { name: 'b', size: 3 },
  { name: 'c', size: 2 },
];

const order = () => screen.getAllByTestId(/^row-\d+-cell-name$/).map((c) => c.textContent);
const stored = () => useAppStore.getState().preferences.tableSortingPositionsPortfolio;
const setStored = (v: { id: string; desc: boolean }[]) =>
  useAppStore.setState((s) => ({ preferences: { ...s.preferences, tableSortingPositionsPortfolio: v } }));

// jsdom has no layout: give every element a box so the virtual list draws every row.
beforeAll(() => {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
    width: 400,
    height: 320,
    top: 0,
    left: 0,
    right: 400,
    bottom: 320,
    x: 0,
    y: 0,
    toJSON() {},
  });
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(320);
  vi.spyOn(Element.prototype, 'clientWidth', 'get').mockReturnValue(400);
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] }));
const columnsStored = () => useLayoutStore.getState().layoutPreferences.visibleTableColumns;

const mount = () =>
  render(<AccountTable tableId="positions" data={rows} columns={columns} sortKey="tableSortingPositionsPortfolio" dataTestId="t" />);

test('a header toggles between its two directions and the choice is stored; it is never turned off', () => {
  setStored([{ id: 'sizeUsd', desc: true }]);
  mount();
  expect(order()).toEqual(['b', 'c', 'a']);
  const header = screen.getByRole('button', { name: /^Size/ });
  for (const [desc, expected] of [
    [false, ['a', 'c', 'b']],
    [true, ['b', 'c', 'a']],
    [false, ['a', 'c', 'b']],
  ] as const) {
    fireEvent.click(header);
    act(() => void vi.advanceTimersByTime(600));
    expect(stored()).toEqual([{ id: 'sizeUsd', desc }]);
    expect(order()).toEqual(expected);
  }
});

test('a stored sort on a column the table no longer has is ignored: rows keep their order', () => {
  setStored([{ id: 'gone', desc: true }]);
  mount();
  expect(order()).toEqual(['a', 'b', 'c']);
});

test('hideable columns are offered to the column menu, locked ones never; a hidden one is not drawn', () => {
  setStored([]);
  const { unmount } = mount();
  expect(columnsStored().positions).toEqual({ sizeUsd: { label: 'Size', visible: true } });
  unmount();
  act(() =>
    useLayoutStore
      .getState()
      .setLayoutPreference('visibleTableColumns', { ...columnsStored(), positions: { sizeUsd: { label: 'Size', visible: false } } }),
  );
  mount();
  expect(screen.queryByRole('button', { name: /^Size/ })).toBeNull();
  expect(order()).toEqual(['a', 'b', 'c']);
});

test('on a phone the rows are cards and the sort menu picks the column they are sorted by', async () => {
  const { ResponsiveProvider } = await import('../../../app/ui/responsive');
  const matchMedia = window.matchMedia;
  window.matchMedia = ((q: string) => ({
    matches: true,
    media: q,
    addEventListener() {},
    removeEventListener() {},
  })) as unknown as typeof window.matchMedia;
  try {
    setStored([]);
    act(() => useLayoutStore.getState().setLayoutPreference('visibleTableColumns', { ...columnsStored(), positions: {} }));
    render(
      <ResponsiveProvider>
        <AccountTable tableId="positions" data={rows} columns={columns} sortKey="tableSortingPositionsPortfolio" dataTestId="t" />
      </ResponsiveProvider>,
    );
    const cards = () => screen.getAllByTestId(/^card-\d+$/).map((c) => /Size(\d)/.exec(c.textContent ?? '')?.[1]);
    expect(cards()).toEqual(['1', '3', '2']);
    fireEvent.change(screen.getByTestId('mobile-sort-select'), { target: { value: 'sizeUsd' } });
    act(() => void vi.advanceTimersByTime(600));
    expect(cards()).toEqual(['3', '2', '1']);
    expect(stored()).toEqual([{ id: 'sizeUsd', desc: true }]);
  } finally {
    window.matchMedia = matchMedia;
  }
});

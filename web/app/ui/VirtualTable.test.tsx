// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { getCoreRowModel, getSortedRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { getKeyedCoreRowModel } from './keyedRowModels';
import { VirtualTable, type InfiniteScrollSource, type VirtualRowExtras } from './VirtualTable';

// jsdom has no layout: give every element a 400 x 320 box so the virtualiser has a viewport.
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

interface Row extends VirtualRowExtras {
  name: string;
  size: number;
}
const columns: ColumnDef<Row>[] = [
  { id: 'name', accessorKey: 'name', header: 'Name', enableSorting: false },
  { id: 'size', accessorKey: 'size', header: 'Size' },
];

let observed: Array<{ callback: IntersectionObserverCallback; target?: Element }> = [];
beforeEach(() => {
  observed = [];
  vi.stubGlobal(
    'IntersectionObserver',
    class {
      entry: { callback: IntersectionObserverCallback; target?: Element };
      constructor(callback: IntersectionObserverCallback) {
        this.entry = { callback };
        observed.push(this.entry);
      }
      observe(target: Element) {
        this.entry.target = target;
      }
      disconnect() {}
    },
  );
});
afterEach(() => vi.unstubAllGlobals());

function Table({ rows, isLoading, query }: { rows: Row[]; isLoading?: boolean; query?: InfiniteScrollSource }) {
  const table = useReactTable({ data: rows, columns, getCoreRowModel: getCoreRowModel(), getSortedRowModel: getSortedRowModel() });
  return <VirtualTable table={table} height={320} isLoading={isLoading} infiniteScrollQueryResult={query} disableDynamicRowMeasurement />;
}

const rows = (n: number): Row[] => Array.from({ length: n }, (_, i) => ({ name: `r${i}`, size: (i * 7) % 5 }));

test('renders only the visible rows plus the overscan, with row and cell test ids', () => {
  render(<Table rows={rows(1000)} />);
  const shown = screen.getAllByTestId(/^row-\d+$/);
  expect(shown.length).toBeGreaterThan(5);
  expect(shown.length).toBeLessThan(30);
  expect(screen.getByTestId('row-0-cell-name')).toHaveTextContent('r0');
});

test('a sortable header toggles the sort and shows its direction', () => {
  render(<Table rows={rows(5)} />);
  expect(screen.queryByRole('button', { name: /Name/ })).toBeNull();
  fireEvent.click(screen.getByRole('button', { name: /Size/ }));
  const first = () => screen.getByTestId('row-0-cell-size').textContent;
  const afterFirst = first();
  fireEvent.click(screen.getByRole('button', { name: /Size/ }));
  expect(new Set([afterFirst, first()])).toEqual(new Set(['0', '4']));
  // the arrow is drawn inside the header's own button, not a second button within it
  const header = screen.getByRole('columnheader', { name: /Size/ });
  expect(header).toHaveAttribute('aria-sort');
  expect(header.querySelectorAll('button')).toHaveLength(1);
  expect(header.querySelector('.q-small-arrow')).not.toBeNull();
});

test('ten skeleton rows follow the body while loading or fetching the next page', () => {
  const { rerender } = render(<Table rows={rows(3)} isLoading />);
  expect(screen.getAllByTestId('skeleton-row')).toHaveLength(10);
  rerender(<Table rows={rows(3)} query={{ hasNextPage: true, isFetchingNextPage: true, fetchNextPage: () => {} }} />);
  expect(screen.getAllByTestId('skeleton-row')).toHaveLength(10);
  rerender(<Table rows={rows(3)} />);
  expect(screen.queryAllByTestId('skeleton-row')).toHaveLength(0);
});

test.each([
  [true, false, 1],
  [false, false, 0],
  [true, true, 0],
])('the last row in view fetches the next page (more: %s, fetching: %s) -> %i calls', (hasNextPage, isFetchingNextPage, calls) => {
  const fetchNextPage = vi.fn();
  render(<Table rows={rows(3)} query={{ hasNextPage, isFetchingNextPage, fetchNextPage }} />);
  const watcher = observed.filter((o) => o.target === screen.getByTestId('row-2')).pop()!;
  act(() => watcher.callback([{ isIntersecting: true } as IntersectionObserverEntry], {} as IntersectionObserver));
  expect(fetchNextPage).toHaveBeenCalledTimes(calls);
});

test('a row with onRowClick is clickable', () => {
  const onRowClick = vi.fn();
  render(<Table rows={[{ name: 'a', size: 1, onRowClick }]} />);
  fireEvent.click(screen.getByTestId('row-0'));
  expect(onRowClick).toHaveBeenCalled();
});

test('measured rows: mounting reads no row box; the resize observer reports each height', () => {
  const reports: ResizeObserverCallback[] = [];
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(callback: ResizeObserverCallback) {
        reports.push(callback);
      }
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
  const boxReads = vi.spyOn(HTMLTableRowElement.prototype, 'getBoundingClientRect');
  const heightReads = vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get');
  function Measured({ n }: { n: number }) {
    const table = useReactTable({ data: rows(n), columns, getCoreRowModel: getCoreRowModel() });
    return <VirtualTable table={table} height={320} />;
  }
  render(<Measured n={1000} />);
  expect(boxReads).not.toHaveBeenCalled();
  expect(heightReads.mock.contexts.some((el) => el instanceof HTMLTableRowElement)).toBe(false);
  // At the 32 px estimate ten rows fill the view; once the first reports the view's whole
  // height, it alone does, and only the overscan follows it.
  const shown = () => screen.getAllByTestId(/^row-\d+$/).length;
  expect(shown()).toBe(15);
  const entry = { target: screen.getByTestId('row-0'), borderBoxSize: [{ blockSize: 320, inlineSize: 400 }] };
  act(() => reports.forEach((report) => report([entry as unknown as ResizeObserverEntry], {} as ResizeObserver)));
  expect(shown()).toBe(6);
});

test('with kept rows, an update draws the cells of the rows it changed and no others', () => {
  const drawn: string[] = [];
  const counted: ColumnDef<Row>[] = [
    {
      id: 'name',
      accessorKey: 'name',
      header: 'Name',
      cell: (c) => {
        drawn.push(c.row.original.name);
        return c.row.original.name;
      },
    },
  ];
  function Kept({ data }: { data: Row[] }) {
    const table = useReactTable({ data, columns: counted, getCoreRowModel: getKeyedCoreRowModel(), getRowId: (r) => r.name });
    return <VirtualTable table={table} height={320} disableDynamicRowMeasurement keptRows />;
  }
  const items = ['a', 'b', 'c'].map((name, i) => ({ name, size: i }));
  const view = render(<Kept data={items} />);
  drawn.length = 0;
  // A new "b" and a new item in front: every row moves down one place.
  view.rerender(<Kept data={[{ name: 'z', size: 9 }, items[0], { ...items[1], size: 5 }, items[2]]} />);
  expect(drawn.sort()).toEqual(['b', 'z']);
  expect(screen.getAllByTestId(/^row-\d+-cell-name$/).map((td) => td.textContent)).toEqual(['z', 'a', 'b', 'c']);
});

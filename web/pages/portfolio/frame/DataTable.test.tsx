// @vitest-environment jsdom
import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { fireEvent, render } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import type { InfiniteScrollSource } from '../../../app/ui/VirtualTable';
import { DataTable } from './DataTable';

type Row = { id: number };
const columns = [createColumnHelper<Row>().accessor('id', { header: 'Id' })] as never;
const rows: Row[] = [{ id: 1 }, { id: 2 }, { id: 3 }];

function Cards({ paging }: { paging: InfiniteScrollSource }) {
  const table = useReactTable({ data: rows, columns, getCoreRowModel: getCoreRowModel() });
  return <DataTable table={table} height={400} infiniteScrollQueryResult={paging} />;
}

// Every observed card counts as on screen at once.
const observed: Element[] = [];
beforeAll(() => {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
    width: 400,
    height: 400,
    top: 0,
    left: 0,
    right: 400,
    bottom: 400,
    x: 0,
    y: 0,
    toJSON() {},
  });
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
  globalThis.IntersectionObserver = class {
    constructor(private readonly callback: IntersectionObserverCallback) {}
    observe(el: Element) {
      observed.push(el);
      this.callback([{ isIntersecting: true, target: el } as IntersectionObserverEntry], this as never);
    }
    disconnect() {}
    unobserve() {}
  } as unknown as typeof IntersectionObserver;
});
afterEach(() => void (observed.length = 0));

describe('phone cards of a paged history', () => {
  test.each([
    ['a next page is fetched once the last card shows', { hasNextPage: true, isFetchingNextPage: false }, true],
    ['nothing when the listing has ended', { hasNextPage: false, isFetchingNextPage: false }, false],
    ['nothing while a page is already on its way', { hasNextPage: true, isFetchingNextPage: true }, false],
  ])('%s', (_, state, fetches) => {
    const fetchNextPage = vi.fn();
    render(<Cards paging={{ ...state, fetchNextPage }} />);
    expect(observed.every((el) => el.getAttribute('data-index') === '2')).toBe(true);
    expect(fetchNextPage.mock.calls.length > 0).toBe(fetches);
  });
});

describe('a card of a row that opens something', () => {
  type Opening = { id: number; more: string; onRowClick?: () => void };
  const helper = createColumnHelper<Opening>();
  const cols = [
    helper.accessor('id', { header: 'Id' }),
    helper.accessor('more', { header: 'More', meta: { mobileExpandable: true } }),
  ] as never;
  function OpeningCards({ data }: { data: Opening[] }) {
    const table = useReactTable({ data, columns: cols, getCoreRowModel: getCoreRowModel() });
    return <DataTable table={table} height={400} />;
  }

  test('a tap on the card opens its row; the chevron only opens the card', () => {
    const open = vi.fn();
    const view = render(<OpeningCards data={[{ id: 7, more: 'rest', onRowClick: open }]} />);
    fireEvent.click(view.getByRole('button', { name: 'Expand' }));
    expect(open).not.toHaveBeenCalled();
    expect(view.getByText('rest')).toBeTruthy();
    fireEvent.click(view.getByText('7'));
    expect(open).toHaveBeenCalledTimes(1);
  });
});

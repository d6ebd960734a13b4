// @vitest-environment jsdom
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { MobileTableCards } from './MobileTableCards';

type Row = { name: string; secret: string };
const columns: ColumnDef<Row>[] = [
  { id: 'name', header: 'Name', cell: ({ row }) => row.original.name },
  { id: 'secret', header: 'Secret', meta: { hiddenOnMobile: true }, cell: ({ row }) => row.original.secret },
  { id: 'bare', header: 'Bare', meta: { noHeaderOnMobile: true }, cell: () => 'alone' },
];

function Cards({ data, isLoading }: { data: Row[]; isLoading?: boolean }) {
  const table = useReactTable({ data, columns, getCoreRowModel: getCoreRowModel() });
  return <MobileTableCards table={table} isLoading={isLoading} />;
}

afterEach(cleanup);

describe('mobile table cards', () => {
  it('draws a card per row with each shown cell under its header, hiding what the column hides', () => {
    const { container } = render(
      <Cards
        data={[
          { name: 'a', secret: 's1' },
          { name: 'b', secret: 's2' },
        ]}
      />,
    );
    expect(container.querySelectorAll('.qa-card')).toHaveLength(2);
    expect(screen.getAllByText('Name')).toHaveLength(2);
    expect(screen.queryByText('s1')).toBeNull();
    expect(screen.queryByText('Bare')).toBeNull();
    expect(screen.getAllByText('alone')).toHaveLength(2);
  });

  it('adds a placeholder card while loading', () => {
    const { container } = render(<Cards data={[]} isLoading />);
    expect(container.querySelectorAll('.qa-card-placeholder')).toHaveLength(1);
  });
});

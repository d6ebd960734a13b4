// The two pool tables of the list page: name, operator, fee, APR, Sharpe, TVL, age and the account's figures.
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useCallback, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { pathOf } from '../../app/routes/routePath';
import { VirtualTable } from '../../app/ui/VirtualTable';
import { useResponsive } from '../../app/ui/responsive';
import { MobileTableCards } from '../../app/ui/MobileTableCards';
import '../../app/styles/account.css';
import type { PublicPoolRow } from '../../stream/pools/publicPoolRows';
import { money } from './poolData';

type Row = PublicPoolRow & { onRowClick?: () => void };

const num = (v: number | null | undefined, digits: number, suffix = '') =>
  v === null || v === undefined || !Number.isFinite(v) ? '-' : `${v.toFixed(digits)}${suffix}`;

export function PoolsTable(props: {
  rows: PublicPoolRow[];
  isLoading?: boolean;
  height: number | string;
  testId: string;
  sorting?: { id: string; desc: boolean } | null;
  onSort?: (id: string) => void;
}) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { onSort, sorting } = props;
  const { isMobile } = useResponsive();
  // Phones show each pool as a card whose lines carry the column's title; sorting stays on desktop.
  const header = useCallback(
    (id: string, text: string) =>
      isMobile || !onSort
        ? text
        : () => (
            <button type="button" className="q-pool-sort" data-testid={`pools-sort-${id}`} onClick={() => onSort(id)}>
              {text}
              {sorting?.id === id ? (sorting.desc ? ' ▾' : ' ▴') : ''}
            </button>
          ),
    [isMobile, onSort, sorting],
  );
  const columns = useMemo<ColumnDef<Row>[]>(
    () => [
      {
        id: 'name',
        header: header('name', t('public_pool')),
        size: 230,
        cell: ({ row }) => (
          <span className="q-pool-name" data-testid="pool-row-name">
            {row.original.name}
            {row.original.status === 1 && (
              <span className="q-pool-badge q-pool-badge-red" title={t('public_pool_frozen_description')}>
                {t('frozen')}
              </span>
            )}
          </span>
        ),
      },
      {
        id: 'operator',
        header: header('operator', t('operator')),
        size: 180,
        cell: ({ row }) => (
          <span>
            {row.original.leader && <span className="q-pool-leader">{row.original.leader}</span>}
            <span className="q-pool-badge">{row.original.operator}</span>
          </span>
        ),
      },
      {
        id: 'operatorFee',
        header: header('operatorFee', t('operator_fee')),
        size: 100,
        cell: ({ row }) => num(row.original.operatorFee, 2, '%'),
      },
      { id: 'apr', header: header('apr', t('apr')), size: 80, cell: ({ row }) => num(row.original.apr, 2, '%') },
      {
        id: 'sharpeRatio',
        header: header('sharpeRatio', t('sharpe_ratio')),
        size: 100,
        cell: ({ row }) => (row.original.sharpeRatio ? num(row.original.sharpeRatio, 2) : '-'),
      },
      { id: 'tvl', header: header('tvl', t('tvl')), size: 130, cell: ({ row }) => money(row.original.tvl) },
      {
        id: 'age',
        header: header('age', t('age_days')),
        size: 100,
        cell: ({ row }) => (row.original.age ? String(row.original.age) : '-'),
      },
      {
        id: 'yourDeposits',
        header: header('yourDeposits', t('your_deposits')),
        size: 110,
        cell: ({ row }) => money(row.original.userStats.yourDeposits),
      },
      {
        id: 'yourEquity',
        header: header('yourEquity', t('your_equity')),
        size: 110,
        cell: ({ row }) => {
          const { yourDeposits: d, yourEquity: e } = row.original.userStats;
          if (d === null || e === null || d === undefined || e === undefined) return '-';
          const tone = Math.abs(e - d) < 0.005 ? 'q-fg-secondary' : e > d ? 'q-fg-success' : 'q-fg-danger';
          return <span className={tone}>{money(e)}</span>;
        },
      },
    ],
    [t, header],
  );
  const data = useMemo<Row[]>(
    () =>
      props.rows.map((r) => {
        const to = pathOf('/public-pools', r.publicPoolIndex);
        return { ...r, onRowClick: to ? () => navigate(to) : undefined };
      }),
    [props.rows, navigate],
  );
  const table = useReactTable({ data, columns, getCoreRowModel: getCoreRowModel() });
  if (isMobile)
    return (
      <div data-testid={props.testId}>
        <MobileTableCards table={table} isLoading={props.isLoading} />
      </div>
    );
  return <VirtualTable table={table} isLoading={props.isLoading} height={props.height} dataTestId={props.testId} />;
}

// The pools the account holds shares in, with what it put in and what its shares are worth.
import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { formatCurrency } from '../../../core/format/numberFormat';
import { useAccountPublicPools, type PoolEntry } from '../../../stream/queries/poolQueries';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { VirtualTable } from '../../../app/ui/VirtualTable';
import { useResponsive } from '../../../app/ui/responsive';
import { DataTable } from '../frame/DataTable';
import { expandable } from '../frame/mobileMeta';
import { QRN_ASSET_ID } from '../../../trading/referenceData/constants';
import { balanceOf } from '../../../trading/pools/accountEquity';
import { AccountType } from '../../../trading/orderModel/accountEnums';
import { getPoolDisplayName } from '../../../stream/pools/poolDisplay';

const qrnText = (v: number) => `${v.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })} QRN`;

interface Row {
  name: string;
  isStaking: boolean;
  yourDeposits: number | null;
  yourEquity: number | null;
  /** Where the pool's own page lives. */
  path: string | null;
  onRowClick?: () => void;
}
const column = createColumnHelper<Row>();

export function toRow(p: PoolEntry, t: (key: string) => string): Row {
  const share = p.account_share;
  const shares = share?.shares_amount ?? 0;
  const total = p.total_shares;
  const isStaking = p.account_type === AccountType.Staking;
  // A staking pool is worth the QRN it holds; any other pool its total asset value.
  const value = isStaking ? balanceOf(p, QRN_ASSET_ID) : p.total_asset_value;
  return {
    name: getPoolDisplayName(p.name, p.account_type, t),
    isStaking,
    path: isStaking ? '/staking' : pathOf('/public-pools', p.account_index),
    yourDeposits: share ? share.principal_amount : null,
    yourEquity: total > 0 ? (shares / total) * value : null,
  };
}

function PoolUserEquityCell({ equity, deposits, isStaking }: { equity: number | null; deposits: number | null; isStaking: boolean }) {
  if (equity === null || deposits === null) return <>-</>;
  const text = isStaking ? qrnText(equity) : formatCurrency(equity);
  return <span className={equity > deposits ? 'qp-up' : equity < deposits ? 'qp-down' : 'qp-muted'}>{text}</span>;
}

export function PoolSharesTable() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const navigate = useNavigate();
  const query = useAccountPublicPools();
  const rows = useMemo(
    () =>
      (query.data ?? [])
        .filter((p) => (p.account_share?.shares_amount ?? 0) > 0)
        .map((p) => {
          const row = toRow(p, t);
          const to = row.path;
          return { ...row, onRowClick: to ? () => navigate(to) : undefined };
        }),
    [query.data, t, navigate],
  );
  const columns = useMemo(
    () => [
      // The name is the row's link too, so the keyboard reaches the pool that a click on the row opens.
      column.accessor('name', {
        header: t('public_pool', 'Public Pool'),
        size: 90,
        cell: (c) => {
          const to = c.row.original.path;
          return to ? (
            <Link to={to} className="qp-row-link" onClick={(e) => e.stopPropagation()}>
              {c.getValue()}
            </Link>
          ) : (
            c.getValue()
          );
        },
      }),
      column.accessor('yourDeposits', {
        header: t('your_deposit', 'Your Deposit'),
        size: 150,
        meta: expandable(1),
        cell: (c) =>
          c.getValue() === null ? '-' : c.row.original.isStaking ? qrnText(c.getValue() as number) : formatCurrency(c.getValue() as number),
      }),
      column.accessor('yourEquity', {
        header: t('your_equity', 'Your Equity'),
        size: 150,
        meta: expandable(2),
        cell: (c) => (
          <PoolUserEquityCell equity={c.getValue()} deposits={c.row.original.yourDeposits} isStaking={c.row.original.isStaking} />
        ),
      }),
    ],
    [t],
  );
  // Pool shares keep the order the exchange lists them in.
  const table = useReactTable({ data: rows, columns, enableSorting: false, getCoreRowModel: getCoreRowModel() });
  if (query.isError)
    return (
      <div className="qp-filtered-empty" data-testid="pool-shares-error">
        {t('table_generic_error')}
      </div>
    );
  if (!query.isLoading && rows.length === 0) return <TableEmptyState type="publicPools" dataTestId="pool-shares-empty" />;
  return isMobile ? (
    <DataTable table={table} height={397} isLoading={query.isLoading} dataTestId="pool-shares-table" />
  ) : (
    <VirtualTable table={table} variant="compact" dataTestId="pool-shares-table" isLoading={query.isLoading} trClassName="qp-row" />
  );
}

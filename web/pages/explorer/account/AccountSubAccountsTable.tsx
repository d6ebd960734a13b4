import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { formatCurrency } from '../../../core/format/numberFormat';
import { usePoolEquities } from '../../../stream/pools/equity';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { TablePanel } from '../home/TablePanel';
import { useSubAccounts } from './accountQueries';

interface SubRow {
  index: number;
  perps?: number | null;
  spot?: number | null;
  staking?: number | null;
  total?: number | null;
  loading: boolean;
}

const column = createColumnHelper<SubRow>();
const usd = (n: number | null | undefined) => (n === undefined || n === null ? '-' : formatCurrency(n));

/** The other accounts of the main account's address, with their equities. */
export function AccountSubAccountsTable({ l1Address, mainAccountIndex }: { l1Address: string; mainAccountIndex: number }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const query = useSubAccounts(l1Address);
  const records = useMemo(
    () => (query.data?.pages ?? []).flatMap((p) => p.accounts).filter((a) => a.index !== mainAccountIndex),
    [query.data, mainAccountIndex],
  );
  const equities = usePoolEquities(records);
  const waiting = records.length > 0 && Object.keys(equities).length === 0;
  const rows = useMemo<SubRow[]>(
    () =>
      records.map((a) => {
        const e = equities[String(a.index)];
        return {
          index: a.index,
          perps: e?.perpsEquity,
          spot: e?.spotEquity,
          staking: e?.stakingEquity,
          total: e?.totalEquity,
          loading: waiting,
        };
      }),
    [records, equities, waiting],
  );
  const columns = useMemo(
    () => [
      column.accessor('index', {
        header: t('account_index_raw'),
        cell: (c) => {
          const to = pathOf('/explorer/accounts', c.getValue());
          return to ? (
            <button
              type="button"
              className="cursor-pointer underline decoration-dotted"
              onClick={() => {
                navigate(to);
              }}
            >
              {c.getValue()}
            </button>
          ) : (
            '-'
          );
        },
        size: 120,
      }),
      column.accessor('perps', { header: t('perps_equity_title'), cell: (c) => usd(c.getValue()), size: 140 }),
      column.accessor('spot', { header: t('spot_equity_title'), cell: (c) => usd(c.getValue()), size: 140 }),
      column.accessor('staking', { header: t('staking_equity_title'), cell: (c) => usd(c.getValue()), size: 140 }),
      column.accessor('total', { header: t('total_equity_title'), cell: (c) => usd(c.getValue()), size: 140 }),
    ],
    [t, navigate],
  );
  const table = useReactTable({ data: rows, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return (
    <TablePanel
      title={t('sub_accounts')}
      table={table}
      isLoading={query.isPending || waiting}
      infinite={query}
      height={160}
      empty={
        <TableEmptyState type="subAccounts" dataTestId="account-sub-accounts-empty">
          {t('no_sub_accounts')}
        </TableEmptyState>
      }
      testId="account-sub-accounts"
    />
  );
}

// Deposits, withdrawals and transfers of the current account, refreshed every 10 seconds.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatAssetAmount } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store/appStore';
import type { ExchangeRecord } from '../../../core/store/types';
import type { AssetDetail } from '../../../trading/referenceData/types';
import { useDepositHistoryQuery, useTransferHistoryQuery, useWithdrawHistoryQuery } from '../../../stream/history/accountHistoryQueries';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { HistoryTable } from '../history/HistoryTable';
import { dateWithSeconds, ExplorerLink } from '../history/cells';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { transferFeeText, transferLabels, transferParties, transferTypeText, type LabelContext } from './transferRows';
import { usePublicPoolNames } from './usePublicPoolNames';
import { useAccountMetadata, useMainAccount } from '../../../stream/queries/accountQueries';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import { claimStatuses, hasClaimable } from './claimStatus';
import { usePendingBalance } from '../../../app/funds/contracts/pendingBalance';
import { useWithdrawStore } from '../../../app/funds/withdrawStore';
import { expandable } from '../frame/mobileMeta';
import { copyToClipboard } from '../../../core/clipboard';
import { toast } from '../../../app/ui/toast';

const column = createColumnHelper<ExchangeRecord>();
const USDC = 3;

function useAsset() {
  const assets = useAppStore((s) => s.assetMetas);
  return (id: unknown): Pick<AssetDetail, 'symbol' | 'decimals'> =>
    assets[String(id)] ?? assets[String(USDC)] ?? { symbol: 'USDC', decimals: 6 };
}

const origin = (v: string | undefined, fallback: string) => (v ?? fallback).replace(/\/+$/, '');
const L1_EXPLORER_ORIGIN = origin(import.meta.env.VITE_L1_EXPLORER_ORIGIN, 'https://etherscan.io');
// Fast withdrawals pay out on Arbitrum.
const ARBITRUM_EXPLORER_ORIGIN = origin(import.meta.env.VITE_ARBITRUM_EXPLORER_ORIGIN, 'https://arbiscan.io');

/** Where a record's Ethereum-side transaction is shown. */
export function l1TxHref(record: ExchangeRecord, hash: string): string {
  if (String(record.id ?? '').endsWith('-fun')) return `/explorer/logs/${hash}`;
  return `${record.type === 'fast' ? ARBITRUM_EXPLORER_ORIGIN : L1_EXPLORER_ORIGIN}/tx/${hash}`;
}

/** The Ethereum transaction of a record: only hexadecimal hashes become links. */
function L1Link({ record }: { record: ExchangeRecord }) {
  const hash = String(record.l1_tx_hash ?? '');
  if (!/^0x[0-9a-fA-F]{64}$/.test(hash)) return <>-</>;
  const short = `${hash.slice(0, 6)}...${hash.slice(-4)}`;
  const href = l1TxHref(record, hash);
  return (
    <a className="qp-link" href={href} target="_blank" rel="noopener noreferrer">
      {short}
    </a>
  );
}

/** A sender or receiver: its label, whose click copies the address behind it. */
function AccountLabelCell({ label, address }: { label: string; address: string }) {
  const { t } = useTranslation();
  if (!address) return <>{label}</>;
  return (
    <button
      type="button"
      className="qp-link-button"
      title={address}
      data-testid="transfer-account-label"
      style={{ maxWidth: '100%', overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap', textDecoration: 'none' }}
      onClick={(e) => {
        e.stopPropagation();
        void copyToClipboard(address).then(() => toast.success(t('address_copied')));
      }}
    >
      {label}
    </button>
  );
}

function ClaimStatusCell({ status }: { status: string }) {
  const { t } = useTranslation();
  const open = useWithdrawStore((s) => s.openModal);
  if (status !== 'claimable') return <>{t(status)}</>;
  return (
    <button
      type="button"
      className="qp-link-button"
      data-testid="claimable-button"
      onClick={(e) => {
        e.stopPropagation();
        open('l2ToL1');
      }}
    >
      {t('claimable')}
    </button>
  );
}

/** The records with the claim status the pending balance on Ethereum leaves them. */
function useClaimRows(records: ExchangeRecord[], settled: 'refunded' | 'completed') {
  const claimable = hasClaimable(records);
  const pending = usePendingBalance({ refetchInterval: 20_000, shouldCheckAuth: false, enabled: claimable });
  return useMemo(() => {
    const statuses = claimStatuses(records, claimable ? pending.data : undefined, settled);
    return records.map((r, i) => (statuses[i] === r.status ? r : { ...r, status: statuses[i] }));
  }, [records, claimable, pending.data, settled]);
}

function useFundsColumns(withType: boolean) {
  const { t } = useTranslation();
  const asset = useAsset();
  return useMemo(
    () => [
      column.accessor((r) => Number(r.timestamp) * 1000, {
        id: 'transaction.timestamp',
        header: t('date'),
        size: 150,
        cell: (c) => dateWithSeconds(c.getValue()),
      }),
      column.accessor((r) => Number(r.amount), {
        id: 'transaction.amount',
        header: t('amount'),
        size: 150,
        cell: (c) => {
          const a = asset(c.row.original.asset_id);
          return `${formatAssetAmount(c.getValue(), a)} ${a.symbol}`;
        },
      }),
      column.accessor((r) => String(r.status ?? ''), {
        id: 'status',
        header: t('status'),
        size: 150,
        cell: (c) => <ClaimStatusCell status={c.getValue()} />,
      }),
      ...(withType
        ? [
            column.accessor((r) => t(r.type === 'fast' ? 'fast_no_withdrawal' : 'secure_no_withdrawal'), {
              id: 'type',
              header: t('type'),
              size: 150,
              meta: expandable(1),
            }),
          ]
        : []),
      column.display({
        id: 'transaction',
        header: t('transaction', 'Transaction'),
        size: 150,
        meta: expandable(withType ? 2 : 1),
        cell: (c) => <L1Link record={c.row.original} />,
      }),
    ],
    [t, asset, withType],
  );
}

export function DepositHistoryTable() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const l1 = useAppStore((s) => s.l1Address);
  const query = useDepositHistoryQuery({ account_index: accountIndex, l1_address: l1, filter: 'all' }, !!l1);
  const columns = useFundsColumns(false);
  const rows = useClaimRows(query.data, 'refunded');
  return (
    <HistoryTable
      tableId="deposits"
      data={rows}
      columns={columns}
      dataTestId="deposits-table"
      isLoading={query.isLoading}
      paging={query}
      mobileHeight={397}
      empty={<TableEmptyState type="deposits" dataTestId="deposits-empty" />}
    />
  );
}

export function WithdrawalHistoryTable() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const query = useWithdrawHistoryQuery({ account_index: accountIndex });
  const columns = useFundsColumns(true);
  const rows = useClaimRows(query.data, 'completed');
  return (
    <HistoryTable
      tableId="withdrawals"
      data={rows}
      columns={columns}
      dataTestId="withdrawals-table"
      isLoading={query.isLoading}
      paging={query}
      mobileHeight={400}
      empty={<TableEmptyState type="withdrawals" dataTestId="withdrawals-empty" />}
    />
  );
}

/**
 * The transfers of an account: the current one by default, or another (a pool's, seen from its own
 * side). `types` fixes the listed kinds instead of the table filter; `counterparty` keeps only the
 * transfers with that account.
 */
export function TransferHistoryTable({
  accountIndex: shownAccount,
  poolOwnView = false,
  types,
  counterparty,
}: {
  accountIndex?: number;
  poolOwnView?: boolean;
  types?: readonly string[];
  counterparty?: number;
} = {}) {
  const { t } = useTranslation();
  const currentAccount = useAppStore((s) => s.accountIndex);
  const accountIndex = shownAccount ?? currentAccount;
  const storeFilter = useAppStore((s) => s.tableFilters.transferHistoryType);
  const typeFilter = types ? types.join(',') : storeFilter;
  const asset = useAsset();
  const params = { account_index: accountIndex, ...(typeFilter && typeFilter !== 'all' ? { type: typeFilter.split(',') } : {}) };
  const query = useTransferHistoryQuery(params);
  const main = useMainAccount();
  const metadata = useAccountMetadata();
  const poolNames = usePublicPoolNames();
  // The table keeps each row's cell values until its data changes: names that arrive later
  // (pool names, sub-account names) must bring a new list with them.
  const rows = useMemo(
    () =>
      query.data
        .filter((r) => counterparty === undefined || r.from_account_index === counterparty || r.to_account_index === counterparty)
        .sort((a, b) => Number(b.id) - Number(a.id)),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the names are what makes the list new
    [query.data, counterparty, poolNames, metadata.data, main],
  );
  const config = useAppStore((s) => s.systemConfig) as ExchangeRecord | undefined;
  const optionalIndex = (v: unknown) => (v === undefined || v === null || v === '' ? undefined : Number(v));
  const mainAccountIndex = optionalIndex(main?.index ?? main?.account_index);
  const rebateAccountIndex = optionalIndex(config?.funding_fee_rebate_account_index);
  const incentiveAccountIndex = optionalIndex(config?.market_maker_incentive_account_index);
  const ctx = useMemo(
    (): LabelContext => ({
      t,
      mainAccountIndex,
      metadata: metadata.data,
      poolNames,
      rebateAccountIndex,
      incentiveAccountIndex,
    }),
    [t, mainAccountIndex, metadata.data, poolNames, rebateAccountIndex, incentiveAccountIndex],
  );
  const columns = useMemo(
    () => [
      column.accessor((r) => Number(r.timestamp) * 1000, {
        id: 'timestamp',
        header: t('date'),
        size: 100,
        cell: (c) => dateWithSeconds(c.getValue()),
      }),
      column.accessor((r) => Number(r.amount), {
        id: 'amount',
        header: t('amount'),
        size: 100,
        cell: (c) => {
          const a = asset(c.row.original.asset_id);
          return `${formatAssetAmount(c.getValue(), a)} ${a.symbol}`;
        },
      }),
      column.accessor((r) => Number(r.fee ?? 0), {
        id: 'fee',
        header: t('fee', 'Fee'),
        size: 60,
        cell: (c) => transferFeeText(c.getValue()),
      }),
      column.accessor(
        (r) =>
          ctx.rebateAccountIndex !== undefined && Number(r.from_account_index) === ctx.rebateAccountIndex
            ? t('funding_rate_rebate')
            : transferTypeText(r, t, PRODUCT_LINKS.airdropSenderAddress),
        { id: 'type', header: t('type'), size: 110 },
      ),
      column.accessor((r) => transferLabels(r, poolOwnView, ctx).from, {
        id: 'fromAccountL1',
        header: t('from_account'),
        size: 250,
        meta: expandable(1),
        cell: (c) => <AccountLabelCell label={c.getValue()} address={transferParties(c.row.original, poolOwnView).from.address} />,
      }),
      column.accessor((r) => transferLabels(r, poolOwnView, ctx).to, {
        id: 'toAccountL1',
        header: t('to_account'),
        size: 250,
        meta: expandable(2),
        cell: (c) => <AccountLabelCell label={c.getValue()} address={transferParties(c.row.original, poolOwnView).to.address} />,
      }),
      column.accessor((r) => String(r.tx_hash ?? ''), {
        id: 'explorer',
        header: t('explorer', 'Explorer'),
        size: 40,
        meta: expandable(3),
        cell: (c) => <ExplorerLink hash={c.getValue()} />,
      }),
    ],
    [t, asset, poolOwnView, ctx],
  );
  const filtered = !types && typeFilter && typeFilter !== 'all';
  return (
    <HistoryTable
      tableId="transfers"
      data={rows}
      columns={columns}
      dataTestId="transfer-history-table"
      isLoading={query.isLoading}
      paging={query}
      mobileHeight={397}
      empty={filtered ? <FilteredEmptyState type="transfers" /> : <TableEmptyState type="transfers" dataTestId="transfers-empty" />}
    />
  );
}

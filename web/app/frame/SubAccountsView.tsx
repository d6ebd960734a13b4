import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { useAppStore } from '../../core/store';
import type { AccountRecord } from '../../stream/queries/accountQueries';
import { useAccountsEquity } from '../../stream/pools/equity';
import { useL1Accounts } from '../../stream/queries/accountQueries';
import { analytics, EVENTS } from '../analytics';
import { SkeletonRectangle } from '../ui/SkeletonRectangle';
import { useCanTrade } from '../session/useAccountExistence';
import { VirtualTable } from '../ui/VirtualTable';
import { usd } from './usd';
import { useFrameSlots } from './frameSlots';
import { SubAccountRowActions } from './SubAccountRowActions';

const REFRESH_MS = 5_000;
const ROW_PX = 32;
const indexOf = (a: AccountRecord) => a.index ?? a.account_index;
const isPool = (a: AccountRecord) => a.account_type === AccountType.Public || a.account_type === AccountType.QuorlinPublic;
/** The table's height: 32 px per row, header included, at most four and a half rows. */
export const subAccountsTableHeight = (rows: number) => ROW_PX * Math.min(4.5, rows + 1);

/** Main first, then the sub-accounts, then the public pools of the wallet. */
export function orderAccounts(accounts: readonly AccountRecord[]): AccountRecord[] {
  const rank = (a: AccountRecord) => (a.account_type === AccountType.Main ? 0 : a.account_type === AccountType.Sub ? 1 : isPool(a) ? 2 : 3);
  return accounts.filter((a) => rank(a) < 3).sort((a, b) => rank(a) - rank(b));
}

/** The first of Main and the sub-accounts that is not the current account: the transfer's target. */
export function transferTarget(accounts: readonly AccountRecord[], current: number): number | null {
  const candidate = accounts.find(
    (a) => (a.account_type === AccountType.Main || a.account_type === AccountType.Sub) && indexOf(a) !== current,
  );
  return candidate ? indexOf(candidate) : null;
}

export function SubAccountsView({ onBack, onClose }: { onBack: () => void; onClose?: () => void }) {
  const { t } = useTranslation();
  const { data, isPending, refetch } = useL1Accounts();
  const accounts = useMemo(() => orderAccounts(data ?? []), [data]);
  const equity = useAccountsEquity(accounts);
  const canTrade = useCanTrade();
  const current = useAppStore((s) => s.accountIndex);
  const deciding = useAppStore((s) => s.accountExistence === 'Deciding');
  useEffect(() => {
    const timer = setInterval(() => void refetch(), REFRESH_MS);
    return () => clearInterval(timer);
  }, [refetch]);

  const currentIsPool = accounts.some((a) => indexOf(a) === current && isPool(a));
  const hasSubs = accounts.some((a) => a.account_type === AccountType.Sub);
  const target = transferTarget(accounts, current);
  const loading = isPending || deciding;

  const columns = useMemo<ColumnDef<AccountRecord>[]>(() => {
    const pending = (a: AccountRecord) => loading && a.account_type !== AccountType.Main;
    return [
      {
        id: 'name',
        size: 90,
        header: t('name'),
        cell: ({ row: { original: a } }) =>
          pending(a) ? <SkeletonRectangle /> : a.account_type === AccountType.Main ? t('main_account') : String(a.name || indexOf(a)),
      },
      {
        id: 'type',
        size: 40,
        header: t('type'),
        cell: ({ row: { original: a } }) =>
          t(
            a.account_type === AccountType.Main
              ? 'account_type_main_title'
              : a.account_type === AccountType.Sub
                ? 'account_type_sub_title'
                : 'account_type_public_title',
          ),
      },
      {
        id: 'equity',
        size: 80,
        header: t('total_equity_title'),
        cell: ({ row: { original: a } }) => (pending(a) ? <SkeletonRectangle /> : usd(equity[String(indexOf(a))]?.totalEquity)),
      },
      {
        id: 'actions',
        size: 50,
        header: () =>
          canTrade && !currentIsPool && hasSubs && target !== null ? (
            <button
              type="button"
              className="q-textbtn q-textbtn-primary"
              onClick={() => useAppStore.setState({ showTransferModal: true, transferModalToAccountIndex: target })}
            >
              {t('transfer')}
            </button>
          ) : (
            // A header cell names its column even when it holds no button.
            <span className="q-sr-only">{t('actions')}</span>
          ),
        cell: ({ row: { original: a } }) =>
          pending(a) ? null : (
            <SubAccountRowActions row={{ ...a, totalEquity: equity[String(indexOf(a))]?.totalEquity }} onCloseDropdown={onClose} />
          ),
      },
    ];
  }, [t, loading, equity, canTrade, currentIsPool, hasSubs, target, onClose]);

  const table = useReactTable({ data: accounts, columns, getCoreRowModel: getCoreRowModel() });
  const { SubAccountMenuActions } = useFrameSlots();
  return (
    <div className="q-wallet-subaccounts" data-testid="wallet-sub-accounts">
      <button
        type="button"
        className="q-textbtn q-textbtn-neutral"
        onClick={() => {
          analytics.track(EVENTS.WALLET_SUB_ACCOUNTS_CLOSED);
          onBack();
        }}
      >
        ← {t('sub_accounts')}
      </button>
      <SubAccountMenuActions onCloseMenu={onClose} />
      <VirtualTable
        table={table}
        variant="compact"
        height={subAccountsTableHeight(accounts.length)}
        isLoading={isPending && accounts.length === 0}
      />
    </div>
  );
}

import type { ColumnDef } from '@tanstack/react-table';
import { useEffect, useMemo, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { AccountType } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store';
import { PageLayout } from '../../../app/frame/PageLayout';
import { openExternalLink } from '../../../app/desktop/openExternalLink';
import { usd } from '../../../app/frame/usd';
import { SkeletonRectangle } from '../../../app/ui/SkeletonRectangle';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { useAccountMetadata, useL1Accounts, type AccountRecord } from '../../../stream/queries/accountQueries';
import { useAccountsEquity } from '../../../stream/pools/equity';
import type { EquityFigures } from '../../../trading/pools/accountEquity';
import { SubAccountRowActions } from '../../../app/frame/SubAccountRowActions';
import { AuthGate } from '../../../app/session/gate/AuthGate';
import { AccountTable } from '../shared/AccountTable';
import { SubAccountMenuActions } from './SubAccountMenuActions';
import { SubAccountRename } from './SubAccountRename';
import '../../../app/styles/account.css';

const REFRESH_MS = 5_000;
const indexOf = (a: AccountRecord) => a.index ?? a.account_index;
const isPool = (a: AccountRecord) => a.account_type === AccountType.Public || a.account_type === AccountType.QuorlinPublic;

interface AccountRow {
  account: AccountRecord;
  index: number;
  displayName: string;
  storedName: string;
  figures: EquityFigures | undefined;
}

/** The rows carry what changes (names, live equity); the columns stay put, so open dialogs do too. */
function useAccountRows(list: AccountRecord[]): AccountRow[] {
  const { t } = useTranslation();
  const { data: accounts } = useL1Accounts();
  const metadata = useAccountMetadata();
  const equity = useAccountsEquity(accounts);
  return useMemo(
    () =>
      list.map((a) => {
        const index = indexOf(a);
        const meta = metadata.data?.[String(index)];
        const storedName = String(meta?.name ?? '');
        const displayName =
          a.account_type === AccountType.Main ? t('main_account') : !meta ? String(index) : storedName || t('unnamed_account');
        return { account: a, index, displayName, storedName, figures: equity[String(index)] };
      }),
    [list, metadata.data, equity, t],
  );
}

function useAccountColumns(loading: boolean): ColumnDef<AccountRow>[] {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  return useMemo(() => {
    const money = (v: number | null | undefined) => (v === null || v === undefined || !Number.isFinite(v) ? '-' : usd(v));
    const cell =
      (render: (r: AccountRow) => ReactNode) =>
      ({ row }: { row: { original: AccountRow } }) =>
        loading ? <SkeletonRectangle /> : render(row.original);
    const cols: ColumnDef<AccountRow>[] = [
      {
        id: 'name',
        header: t('name'),
        size: 150,
        cell: cell((r) => (
          <span className="qa-inline" data-testid={`sub-account-name-${r.index}`}>
            <span>{r.displayName}</span>
            {r.account.account_type !== AccountType.Main && <SubAccountRename accountIndex={r.index} storedName={r.storedName} />}
          </span>
        )),
      },
      {
        id: 'accountIndex',
        header: t('account_index_raw'),
        size: 90,
        cell: cell((r) => (
          <button
            type="button"
            className="qa-link"
            onClick={(e) => {
              e.stopPropagation();
              openExternalLink(`/explorer/accounts/${r.index}`);
            }}
          >
            {r.index}
          </button>
        )),
      },
      {
        id: 'type',
        header: t('type'),
        size: 40,
        cell: ({ row: { original: r } }) =>
          t(
            r.account.account_type === AccountType.Main
              ? 'account_type_main_title'
              : r.account.account_type === AccountType.Sub
                ? 'account_type_sub_title'
                : 'account_type_public_title',
          ),
      },
      { id: 'perps_equity', header: t('perps_equity_title'), size: 80, cell: cell((r) => money(r.figures?.perpsEquity)) },
      { id: 'spot_equity', header: t('spot_equity_title'), size: 80, cell: cell((r) => money(r.figures?.spotEquity)) },
      { id: 'staking_equity', header: t('staking_equity_title'), size: 80, cell: cell((r) => money(r.figures?.stakingEquity)) },
      { id: 'total_equity', header: t('total_equity_title'), size: 80, cell: cell((r) => money(r.figures?.totalEquity)) },
    ];
    if (canTrade)
      cols.push({
        id: 'actions',
        // A header cell names its column even when the column shows no title.
        header: () => <span className="q-sr-only">{t('actions')}</span>,
        size: 60,
        cell: ({ row: { original: r } }) => (
          <span className="qa-actions">
            <SubAccountRowActions row={{ ...r.account, totalEquity: r.figures?.totalEquity }} />
          </span>
        ),
      });
    return cols;
  }, [t, canTrade, loading]);
}

function AccountSections() {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const current = useAppStore((s) => s.accountIndex);
  const deciding = useAppStore((s) => s.accountExistence === 'Deciding');
  const accounts = useL1Accounts();
  const metadata = useAccountMetadata();
  const { refetch: refetchAccounts } = accounts;
  const { refetch: refetchMetadata } = metadata;
  useEffect(() => {
    const timer = setInterval(() => {
      void refetchAccounts();
      void refetchMetadata();
    }, REFRESH_MS);
    return () => clearInterval(timer);
  }, [refetchAccounts, refetchMetadata]);
  const loading = deciding || (metadata.isLoading && metadata.isFetching);
  const columns = useAccountColumns(loading);
  const list = useMemo(() => accounts.data ?? [], [accounts.data]);
  const mainList = useMemo(() => list.filter((a) => a.account_type === AccountType.Main), [list]);
  const subs = useMemo(() => list.filter((a) => a.account_type === AccountType.Sub), [list]);
  const othersList = useMemo(() => [...subs, ...list.filter(isPool)], [list, subs]);
  const main = useAccountRows(mainList);
  const others = useAccountRows(othersList);
  const target = [...mainList, ...subs].find((a) => indexOf(a) !== current);

  return (
    <div className="qa-sections">
      <section className="qa-section" data-testid="main-account-section">
        <h2 className="qa-section-title">{t('main_account')}</h2>
        <AccountTable data={main} columns={columns} isLoading={accounts.isLoading} height={76} />
      </section>
      <section className="qa-section qa-section-grow" data-testid="sub-accounts-section">
        <div className="qa-inline qa-between qa-section-head">
          <h2 className="qa-section-title">
            {t('sub_accounts')} ({subs.length})
          </h2>
          {canTrade && subs.length > 0 && target && (
            <button
              type="button"
              className="q-textbtn q-textbtn-primary"
              onClick={() => useAppStore.setState({ showTransferModal: true, transferModalToAccountIndex: indexOf(target) })}
            >
              {t('transfer')}
            </button>
          )}
        </div>
        {others.length === 0 ? (
          <p className="qa-muted qa-empty">{t('no_sub_accounts')}</p>
        ) : (
          <AccountTable data={others} columns={columns} height="100%" testId="sub-accounts-table" />
        )}
      </section>
    </div>
  );
}

export default function SubAccountsPage() {
  const { t } = useTranslation();
  return (
    <PageLayout title={t('sub_accounts')} desktopActions={<SubAccountMenuActions />} mobileActions={<SubAccountMenuActions />}>
      <AuthGate>
        <AccountSections />
      </AuthGate>
    </PageLayout>
  );
}

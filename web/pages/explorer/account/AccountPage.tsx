import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { PageLayout } from '../../../app/frame/PageLayout';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { Icon } from '../../../app/ui/Icon';
import { Tabs } from '../../../app/ui/Tabs';
import { toast } from '../../../app/ui/toast';
import { useResponsive } from '../../../app/ui/responsive';
import { copyToClipboard } from '../../../core/clipboard';
import { shortenAddress } from '../../../core/format/numberFormat';
import { AccountType } from '../../../trading/orderModel/accountEnums';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { ExplorerBreadcrumbs } from '../shared/Breadcrumbs';
import { NotFoundExplorer } from '../shared/NotFoundExplorer';
import { isAddressKey } from './accountKey';
import { AccountAssetsTable } from './AccountAssetsTable';
import { AccountLogsTable } from './AccountLogsTable';
import { AccountSubAccountsTable } from './AccountSubAccountsTable';
import { useExplorerAccountRecord } from './accountQueries';
import { PositionsTable } from './PositionsTable';

const KIND_TEXT: Record<number, string> = {
  [AccountType.Main]: 'main_account',
  [AccountType.Sub]: 'sub_account',
  [AccountType.Public]: 'public_pool',
  [AccountType.QuorlinPublic]: 'public_pool',
  [AccountType.Staking]: 'staking_pool',
};

type Tab = 'positions' | 'assets' | 'logs';
const TABS: Tab[] = ['positions', 'assets', 'logs'];

/** One rollup account, by its index or by the address that owns it. */
function AccountPage() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const key = useParams().account_key ?? '';
  const byAddress = isAddressKey(key);
  const lookup = useExplorerAccountRecord(key);
  const [tab, setTab] = useState<Tab>('positions');

  if (lookup.isPending && key !== '')
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (lookup.isError) return <NotFoundExplorer type="account" value={byAddress ? key : `#${key}`} />;

  const account = lookup.data?.[0];
  const isMain = account?.account_type === AccountType.Main;
  const l1Address = typeof account?.l1_address === 'string' ? account.l1_address : '';
  const kindKey = account?.account_type !== undefined ? KIND_TEXT[account.account_type] : undefined;
  const badge = !byAddress && (
    <span data-testid="account-kind" className="rounded bg-gray-9 px-1.5 py-0.5 text-xs text-gray-3">
      {kindKey ? t(kindKey).toLowerCase() : ''}
    </span>
  );
  const name = byAddress ? (isMobile ? shortenAddress(key) : key) : `#${key}`;
  const title = (
    <span className={isMobile ? 'flex flex-col items-start gap-1' : 'flex items-center gap-2'}>
      {isMobile && badge}
      <span>
        {t('account')} {name}
      </span>
      {!isMobile && badge}
    </span>
  );
  const subtitle = !byAddress && l1Address && (
    <button
      type="button"
      className="flex cursor-pointer items-center gap-1 text-sm text-gray-3 hover:text-gray-0"
      onClick={() => {
        void copyToClipboard(l1Address);
        toast.success(t('address_copied'));
      }}
    >
      {t('l1_address')}: {l1Address}
      <Icon icon="copy" className="size-3.5" aria-hidden />
    </button>
  );
  const crumb = key.trim() ? `${t('account')} ${byAddress ? shortenAddress(key) : `#${key}`}` : '';
  const subAccounts = isMain && l1Address && <AccountSubAccountsTable l1Address={l1Address} mainAccountIndex={Number(account?.index)} />;

  return (
    <PageLayout title={title} subtitle={subtitle} breadcrumbs={<ExplorerBreadcrumbs current={crumb} />} desktopActions={<ExplorerSearch />}>
      <div className="flex flex-col gap-3 pb-8" data-testid="explorer-account">
        {isMobile ? (
          <>
            <ExplorerSearch />
            {subAccounts}
            <Tabs<Tab> value={tab} onChange={setTab} items={TABS.map((k) => ({ key: k, label: t(k) }))} scroll aria-label={t('account')} />
            {tab === 'positions' && <PositionsTable param={key} />}
            {tab === 'assets' && <AccountAssetsTable param={key} account={account} />}
            {tab === 'logs' && <AccountLogsTable param={key} />}
          </>
        ) : (
          <>
            <div className="flex gap-3">
              <PositionsTable param={key} />
              <AccountAssetsTable param={key} account={account} />
            </div>
            {subAccounts}
            <AccountLogsTable param={key} />
          </>
        )}
      </div>
    </PageLayout>
  );
}

export default AccountPage;

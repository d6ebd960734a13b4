// One public pool: its figures, the account's holding, share deposits and withdrawals, the operator's actions.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, Navigate, useParams, useSearchParams } from 'react-router';
import { PageLayout } from '../../app/frame/PageLayout';
import { useResponsive } from '../../app/ui/responsive';
import { Button } from '../../app/ui/Button';
import { FullScreenLoader } from '../../app/ui/FullScreenLoader';
import { toast } from '../../app/ui';
import { copyToClipboard } from '../../core/clipboard';
import { ResponsiveModal } from '../../app/ui/Modal';
import type { Account } from '../../api/models';
import { usePublicPoolFeed } from '../../stream/connection/useFeeds';
import { getPoolDisplayName, isPoolAprHidden } from '../../stream/pools/poolDisplay';
import { usePublicPoolMetadata } from '../../stream/queries/poolQueries';
import { useIsPublicPoolAccount } from '../../stream/queries/accountQueries';
import { useIsGeoRestricted } from '../../app/session/useAccountExistence';
import { PublicPoolStatus } from '../../trading/orderModel/enums';
import { InfoCard } from './InfoCard';
import { PublicPoolCharts } from './PoolCharts';
import { YourEquityCard } from './YourEquityCard';
import { useThrottled } from './useThrottled';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { PoolPerformance } from './PoolPerformance';
import { PoolTablesPanel } from './PoolTablesPanel';
import { isPublicPoolMaintenance } from '../../core/constants/maintenance';
import { PublicPoolOperatorActions } from './PoolOperatorActions';
import { PublicPoolDepositForm, PublicPoolWithdrawForm, useIsPoolOperator } from './PoolShareForms';
import { shortenAddress } from '../../core/format/numberFormat';
import { isPoolType, money, usePool, usePoolEquity, usePoolHolding, usePoolInfo, usePoolPrice } from './poolData';
import './pools.css';

export function PublicPoolActions({ pool, record }: { pool: number; record: Account }) {
  const { t } = useTranslation();
  const [params, setParams] = useSearchParams();
  const isPoolAccount = useIsPublicPoolAccount();
  const restricted = useIsGeoRestricted();
  const asked = Number(params.get('deposit'));
  const [open, setOpen] = useState<'deposit' | 'withdraw' | null>(asked > 0 ? 'deposit' : null);
  useEffect(() => {
    // Only a positive amount opens the dialog; any other value leaves the address.
    if (params.has('deposit') && !(asked > 0)) setParams((p) => (p.delete('deposit'), p), { replace: true });
  }, [params, asked, setParams]);
  if (isPoolAccount || restricted) return null;
  const close = () => {
    setOpen(null);
    if (params.has('deposit')) setParams((p) => (p.delete('deposit'), p), { replace: true });
  };
  return (
    <>
      <Button variant="primary" size="sm" text={t('deposit')} dataTestId="pool-deposit-open" onClick={() => setOpen('deposit')} />
      <Button variant="neutral" size="sm" text={t('withdraw')} dataTestId="pool-withdraw-open" onClick={() => setOpen('withdraw')} />
      <ResponsiveModal
        open={open === 'deposit'}
        onOpenChange={(o) => !o && close()}
        title={t('deposit_funds')}
        dataTestId="pool-deposit-modal"
      >
        {open === 'deposit' && (
          <PublicPoolDepositForm pool={pool} record={record} initialAmount={asked > 0 ? String(asked) : ''} onDone={close} />
        )}
      </ResponsiveModal>
      <ResponsiveModal
        open={open === 'withdraw'}
        onOpenChange={(o) => !o && close()}
        title={t('withdraw_funds')}
        dataTestId="pool-withdraw-modal"
      >
        {open === 'withdraw' && <PublicPoolWithdrawForm pool={pool} record={record} onDone={close} />}
      </ResponsiveModal>
    </>
  );
}

function PoolDetail({ pool, record, name }: { pool: number; record: Account; name: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const info = usePoolInfo(pool, record);
  const price = usePoolPrice(pool, record, info);
  const holding = usePoolHolding(pool);
  const isOperator = useIsPoolOperator(record);
  usePublicPoolFeed(pool);
  // One strategy choice for the performance panel's rows and the positions table.
  const [strategy, setStrategy] = useState<number | null>(null);
  const liveEquity = usePoolEquity(pool);
  const tvl = liveEquity ?? record.total_asset_value;
  const shares = holding.shares || (isOperator ? (info?.operator_shares ?? 0) : 0);
  const equity = price !== null && shares > 0 ? shares * price : null;
  const deposits = holding.shares ? holding.principal : isOperator ? 0 : null;
  // The pool's figures change on screen at most every 10 s, the account's every 2 s.
  const aprText = useThrottled(isPoolAprHidden(tvl, t) ? '-' : `${(info?.annual_percentage_yield ?? 0).toFixed(2)}%`, 10_000);
  const shownTvl = useThrottled(tvl, 10_000);
  const shownEquity = useThrottled(equity, 2_000);
  const shownDeposits = useThrottled(deposits, 2_000);
  const frozen = Number(info?.status) === PublicPoolStatus.Frozen;
  const address = String(record.l1_address ?? '');
  const actions = (
    <div className="q-pool-buttons">
      <PublicPoolOperatorActions pool={pool} record={record} info={info} />
      <PublicPoolActions pool={pool} record={record} />
    </div>
  );
  return (
    <PageLayout
      title={
        <span className="q-pool-title">
          {name}
          {frozen && (
            <span className="q-pool-badge q-pool-badge-red" title={t('public_pool_frozen_description')} data-testid="pool-frozen-badge">
              {t('frozen')}
            </span>
          )}
        </span>
      }
      breadcrumbs={
        <span className="q-pool-crumbs">
          <Link to="/public-pools">{t('public_pools')}</Link> › {name}
          {address.trim() && (
            <button
              type="button"
              className="q-pool-crumb-copy"
              aria-label={`${t('copy_address', 'Copy address')}: ${shortenAddress(address)}`}
              data-testid="pool-address-copy"
              onClick={() => void copyToClipboard(address).then(() => toast.success(t('address_copied')))}
            >
              {shortenAddress(address)}
            </button>
          )}
        </span>
      }
      desktopActions={actions}
    >
      <div className="q-pools-page" data-testid="public-pool-page">
        <div className="q-pool-cards">
          <InfoCard title={t('apr')} explanation={t('annual_percentage_return_explanation')} value={aprText} />
          <InfoCard title={t('tvl')} value={money(shownTvl)} testId="pool-tvl" />
          <InfoCard title={t('your_deposits')} value={money(shownDeposits)} testId="pool-your-deposits" />
          <YourEquityCard equity={shownEquity} deposits={shownDeposits} poolName={name} />
        </div>
        {isMobile && <div className="q-pool-buttons-full">{actions}</div>}
        <div className="q-pool-split">
          <PoolPerformance
            pool={pool}
            record={record}
            info={info}
            hideFigures={isPublicPoolMaintenance(t)}
            showCalendar={!isPoolAprHidden(tvl, t)}
            strategy={strategy}
            onStrategy={setStrategy}
          />
          <section className="q-pool-panel q-pool-chart-panel">
            <PublicPoolCharts pool={pool} isProtocolPool={record.account_type === AccountType.QuorlinPublic} />
          </section>
        </div>
        <PoolTablesPanel pool={pool} strategies={info?.strategies ?? []} strategy={strategy} onStrategy={setStrategy} />
      </div>
    </PageLayout>
  );
}

export default function PublicPoolPage() {
  const { t } = useTranslation();
  const pool = Number(useParams().public_pool_index);
  const record = usePool(Number.isFinite(pool) ? pool : null);
  const metadata = usePublicPoolMetadata(Number.isFinite(pool) ? pool : null);
  if (record.isLoading || metadata.isLoading)
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (record.isError || !record.data || !isPoolType(record.data.account_type)) return <Navigate to="/public-pools" replace />;
  const name = getPoolDisplayName(metadata.data?.name || record.data.name, record.data.account_type, t);
  return <PoolDetail pool={pool} record={record.data} name={name} />;
}

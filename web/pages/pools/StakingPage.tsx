// Staking QRN: the pool's figures, stake and unstake, rewards, fee credits and pending unstakes.
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate } from 'react-router';
import { PageLayout } from '../../app/frame/PageLayout';
import { useResponsive } from '../../app/ui/responsive';
import { Button } from '../../app/ui/Button';
import { FullScreenLoader } from '../../app/ui/FullScreenLoader';
import { ResponsiveModal } from '../../app/ui/Modal';
import { useIsGeoRestricted } from '../../app/session/useAccountExistence';
import type { Account } from '../../api/models';
import { useStakingPoolFeed } from '../../stream/connection/useFeeds';
import { useCurrentAccountRecord, useIsPublicPoolAccount } from '../../stream/queries/accountQueries';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { stakingAprText } from '../../trading/pools/poolForms';
import { analytics, EVENTS } from '../../app/analytics';
import { TransferHistoryTable } from '../portfolio';
import { TableAuthGate } from '../portfolio';
import { InfoCard } from './InfoCard';
import { LeasingPanel } from './LeasingPanel';
import { usePoolHolding } from './poolData';
import { PendingUnstakesTable, RewardsGrid, StakingDetailsPanel, type PendingUnlock } from './StakingPanels';
import { StakePoolStakeForm, StakePoolUnstakeForm } from './StakeForms';
import { StakingPoolCharts } from './StakingTvlChart';
import { qrn, useStakePool, useStakingPool, useStakingPoolIndex, useStakingPoolMetadata } from './stakingData';
import '../../app/styles/portfolio.css';
import './pools.css';

const TABS = ['rewards', 'qrn_fee_credits', 'staking_activity', 'my_activity', 'pending_unstakes'] as const;
type Tab = (typeof TABS)[number];
const STAKE_TYPES = ['L2StakeAssets', 'L2UnstakeAssets'] as const;

/** Stake, unstake and the fee-credits shortcut; none for restricted regions or a public pool's own account. */
export function StakingPoolActions({ onCredits, onOpen }: { onCredits: () => void; onOpen: (form: 'stake' | 'unstake') => void }) {
  const { t } = useTranslation();
  const restricted = useIsGeoRestricted();
  const isPoolAccount = useIsPublicPoolAccount();
  if (restricted || isPoolAccount) return null;
  return (
    <div className="q-pool-buttons">
      <Button
        variant="neutral"
        size="sm"
        text={t('qrn_fee_credits', 'QRN Fee Credits')}
        dataTestId="staking-credits-tab-open"
        onClick={onCredits}
      />
      <Button variant="primary" size="sm" text={t('stake')} dataTestId="stake-open" onClick={() => onOpen('stake')} />
      <Button variant="neutral" size="sm" text={t('unstake')} dataTestId="unstake-open" onClick={() => onOpen('unstake')} />
    </div>
  );
}

function StakingView({ pool, record, name }: { pool: number; record: Account; name: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const { staked, totalShares, price, status } = useStakePool(pool, record);
  const holding = usePoolHolding(pool);
  const me = useCurrentAccountRecord();
  const [tab, setTab] = useState<Tab>('rewards');
  const [open, setOpen] = useState<'stake' | 'unstake' | null>(null);
  const tabs = useRef<HTMLDivElement>(null);
  const selectTab = (k: Tab) => {
    setTab(k);
    analytics.track(EVENTS.STAKING_ACTIVITY_TAB_CHANGED, { tab: k });
    if (k === 'staking_activity') analytics.track(EVENTS.STAKING_ACTIVITY_BUTTON_CLICKED);
  };
  useStakingPoolFeed(pool);
  const frozen = status === 1;
  const yourStake = price !== null && totalShares > 0 ? holding.shares * price : null;
  const unlocks = (me?.pending_unlocks ?? []) as PendingUnlock[];
  const actionsNode = (
    <StakingPoolActions
      onCredits={() => {
        setTab('qrn_fee_credits');
        tabs.current?.scrollIntoView({ behavior: 'smooth' });
      }}
      onOpen={setOpen}
    />
  );
  return (
    <PageLayout
      title={
        <span className="q-pool-title" data-testid="staking-title">
          {name}
          {frozen && <span className="q-pool-badge q-pool-badge-red">{t('frozen')}</span>}
        </span>
      }
      desktopActions={actionsNode}
    >
      <div className="q-pools-page" data-testid="staking-page">
        <div className="q-pool-cards">
          <InfoCard
            title={t('apr')}
            explanation={t('staking_apr_explanation', '')}
            value={stakingAprText(staked ?? 0, new Date())}
            testId="staking-apr"
          />
          <InfoCard title={t('staked_amount')} value={qrn(staked)} testId="staking-total" />
          <InfoCard title={t('your_deposits')} value={holding.shares ? qrn(holding.principal) : '-'} testId="staking-your-deposits" />
          <InfoCard title={t('your_stake')} value={holding.shares ? qrn(yourStake) : '-'} testId="staking-your-stake" />
        </div>
        {isMobile && <div className="q-pool-buttons-full">{actionsNode}</div>}
        <div className="q-pool-split">
          <StakingDetailsPanel address={(record.l1_address ?? '').trim()} frozen={frozen} description={record.description ?? ''} />
          <section className="q-pool-panel q-pool-chart-panel">
            <StakingPoolCharts pool={pool} />
          </section>
        </div>
        <div ref={tabs} className="q-pool-panel">
          <div className="q-pool-buttons" role="tablist">
            {TABS.map((k) => (
              <button
                key={k}
                type="button"
                role="tab"
                aria-selected={tab === k}
                data-testid={`staking-tab-${k}`}
                className={tab === k ? 'q-pool-chip q-pool-chip-on' : 'q-pool-chip'}
                onClick={() => selectTab(k)}
              >
                {k === 'pending_unstakes' ? `${t('pending_unstakes')}${unlocks.length ? ` (${unlocks.length})` : ''}` : t(k)}
              </button>
            ))}
          </div>
          {tab === 'rewards' && <RewardsGrid />}
          {tab === 'qrn_fee_credits' && <LeasingPanel />}
          {tab === 'staking_activity' && (
            <div className="q-pool-tables-content">
              <TransferHistoryTable accountIndex={pool} poolOwnView />
            </div>
          )}
          {tab === 'my_activity' && (
            <div className="q-pool-tables-content">
              <TableAuthGate selectedTab="my_activity">
                <TransferHistoryTable types={STAKE_TYPES} counterparty={pool} />
              </TableAuthGate>
            </div>
          )}
          {tab === 'pending_unstakes' && <PendingUnstakesTable unlocks={unlocks} />}
        </div>
      </div>
      <ResponsiveModal open={open === 'stake'} onOpenChange={(o) => !o && setOpen(null)} title={t('stake')} dataTestId="stake-modal">
        {open === 'stake' && <StakePoolStakeForm pool={pool} price={price} frozen={frozen} onDone={() => setOpen(null)} />}
      </ResponsiveModal>
      <ResponsiveModal open={open === 'unstake'} onOpenChange={(o) => !o && setOpen(null)} title={t('unstake')} dataTestId="unstake-modal">
        {open === 'unstake' && <StakePoolUnstakeForm pool={pool} price={price} frozen={frozen} onDone={() => setOpen(null)} />}
      </ResponsiveModal>
    </PageLayout>
  );
}

export default function StakingPage() {
  const { t } = useTranslation();
  const index = useStakingPoolIndex();
  const record = useStakingPool(index);
  const metadata = useStakingPoolMetadata(index);
  if (index === null || record.isLoading || metadata.isLoading)
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (record.isError || !record.data || record.data.account_type !== AccountType.Staking) return <Navigate to="/trade" replace />;
  return <StakingView pool={index} record={record.data} name={metadata.data?.name || t('unnamed_pool')} />;
}

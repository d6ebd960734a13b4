// The staking page's rewards grid, pool details and pending unstakes.
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../app/analytics';
import { useResponsive } from '../../app/ui/responsive';
import { TableEmptyState } from '../../app/ui/TableEmptyState';
import { Tabs } from '../../app/ui/Tabs';
import { InfoTooltip } from '../../app/ui/Tooltip';
import { VirtualTable } from '../../app/ui/VirtualTable';
import { useStakingEligibility } from '../../stream/pools/equity';
import { useDateFormatter } from '../../stream/shaping/dates';
import { CopyRow } from '../../app/ui/CopyRow';
import { DataTable } from '../portfolio';
import { TableAuthGate } from '../portfolio';
import { qrn } from './stakingData';
import '../../app/styles/account.css';
import './stakingPanels.css';

const REWARDS = [
  { key: 'staking_rewards_borrowing_title', tooltip: 'staking_rewards_borrowing_tooltip', min: 0, kind: 'total_effective_qrn' },
  { key: 'staking_rewards_qlp_title', tooltip: 'staking_rewards_qlp_tooltip', min: 1, kind: 'staked_qrn_by_account' },
  { key: 'staking_rewards_fee_title', tooltip: 'staking_rewards_fee_tooltip', min: 100, kind: 'staked_qrn_by_l1' },
  { key: 'staking_rewards_discount_title', tooltip: 'staking_rewards_discount_tooltip', min: 1_000, kind: 'total_effective_qrn' },
] as const;

const TOOLTIP_DEFAULTS: Record<(typeof REWARDS)[number]['tooltip'], string> = {
  staking_rewards_borrowing_tooltip: 'Lease QRN fee credits to reach a higher fee tier for a chosen number of days.',
  staking_rewards_qlp_tooltip: 'QLP deposit allowance of 10 USDC per staked QRN. \n\nCurrent allowance: {{amount}} USDC.',
  staking_rewards_fee_tooltip: 'With at least 100 QRN staked across your accounts, withdrawals and transfers carry no fee.',
  staking_rewards_discount_tooltip: 'With at least 1,000 effective QRN, your trading fees follow the discounted fee schedule.',
};

export function RewardsGrid() {
  const { t } = useTranslation();
  const { getEligibilityAmount } = useStakingEligibility();
  const allowance = Math.floor((getEligibilityAmount('staked_qrn_by_account') || 0) * 10).toLocaleString('en-US');
  return (
    <div className="q-pool-cards" data-testid="staking-rewards">
      {REWARDS.map((r) => {
        // An unknown amount counts as none: the card without a minimum stays eligible.
        const eligible = (getEligibilityAmount(r.kind) || 0) >= r.min;
        return (
          <div key={r.key} className={eligible ? 'q-pool-card' : 'q-pool-card q-pool-dim'} data-testid={`reward-${r.key}`}>
            <span className="q-stk-reward-title">
              {t(r.key)}
              <span
                className="q-stk-reward-info"
                onPointerEnter={() => analytics.track(EVENTS.STAKING_REWARD_TOOLTIP_CLICKED, { reward: r.key })}
              >
                <InfoTooltip
                  explanation={<span className="q-stk-pre">{t(r.tooltip, TOOLTIP_DEFAULTS[r.tooltip], { amount: allowance })}</span>}
                />
              </span>
            </span>
            {eligible && <span className="q-pool-badge q-pool-badge-green q-stk-badge">{t('eligible_for_reward', 'Eligible')}</span>}
          </div>
        );
      })}
      <div className="q-pool-card q-pool-dashed q-pool-dim">{t('coming_soon', 'Coming soon')}</div>
    </div>
  );
}

export function StakingDetailsPanel({ address, frozen, description }: { address: string; frozen: boolean; description: string }) {
  const { t } = useTranslation();
  const [tab, setTab] = useState<'details' | 'about'>('details');
  return (
    <section className="q-pool-panel">
      <Tabs
        items={[
          { key: 'details', label: t('details', 'Details') },
          { key: 'about', label: t('about', 'About') },
        ]}
        value={tab}
        onChange={setTab}
        aria-label={t('details', 'Details')}
        data-testid="staking-pool-performance-tabs"
      />
      <div className="q-stk-details" data-testid="staking-pool-performance-content">
        {tab === 'details' ? (
          <>
            {address ? (
              <CopyRow label={t('address', 'Address')} value={address} shorten toastKey="address_copied" testId="staking-address-copy" />
            ) : (
              <div className="q-pool-row">
                <span className="q-fg-secondary">{t('address', 'Address')}</span>
                <span>-</span>
              </div>
            )}
            <div className="q-pool-row">
              <span className="q-fg-secondary">{t('status')}</span>
              <span>{frozen ? t('frozen') : t('active')}</span>
            </div>
            {description ? (
              <div className="q-pool-row">
                <span className="q-fg-secondary">{t('description')}</span>
                <span>{description}</span>
              </div>
            ) : null}
          </>
        ) : (
          <p className="q-fg-secondary q-stk-about">{t('staking_disclaimer')}</p>
        )}
      </div>
    </section>
  );
}

export interface PendingUnlock {
  amount: string | number;
  unlock_timestamp: number;
}

const PENDING_UNSTAKES_MOBILE_HEIGHT = 397;

export function PendingUnstakesTable({ unlocks }: { unlocks: PendingUnlock[] }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const formatDate = useDateFormatter();
  const columns = useMemo<ColumnDef<PendingUnlock>[]>(
    () => [
      { id: 'amount', header: t('amount', 'Amount'), size: 120, cell: ({ row }) => qrn(Number(row.original.amount)) },
      {
        id: 'status',
        header: t('status', 'Status'),
        size: 100,
        cell: ({ row }) => (row.original.unlock_timestamp <= Date.now() ? t('processing', 'Processing') : t('pending', 'Pending')),
      },
      {
        id: 'unlock_at',
        header: t('unlock_at', 'Unlock At'),
        size: 150,
        cell: ({ row }) => formatDate(row.original.unlock_timestamp, 'MONTH_DAY_YEAR_HOUR_MINUTE_SECOND'),
      },
    ],
    [t, formatDate],
  );
  const table = useReactTable({ data: unlocks, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return (
    <TableAuthGate selectedTab="pending_unstakes">
      {unlocks.length === 0 ? (
        <TableEmptyState type="pending_unstakes" dataTestId="pending-unstakes-empty">
          {t('table_no_items_description_pending_unstakes', 'No pending unstakes')}
        </TableEmptyState>
      ) : isMobile ? (
        <DataTable table={table} height={PENDING_UNSTAKES_MOBILE_HEIGHT} dataTestId="pending-unstakes-table" />
      ) : (
        <div className="q-pool-tables-content">
          <VirtualTable table={table} variant="compact" dataTestId="pending-unstakes-table" />
        </div>
      )}
    </TableAuthGate>
  );
}

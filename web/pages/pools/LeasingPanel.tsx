// The QRN fee-credits tab: leased and effective QRN, the current and next tier, and the account's leases.
import { useInfiniteQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { Button } from '../../app/ui/Button';
import { useResponsive } from '../../app/ui/responsive';
import { TableEmptyState } from '../../app/ui/TableEmptyState';
import { InfoTooltip } from '../../app/ui/Tooltip';
import { VirtualTable } from '../../app/ui/VirtualTable';
import type { Lease as LeaseModel } from '../../api/models';
import { apiRegistry } from '../../core/init/apiRegistry';
import { selectLeasedQrn, selectTotalEffectiveQrn } from '../../core/selectors/accountFigures';
import { useNextFeeTier } from '../../core/selectors/useFeeTier';
import { useAppStore } from '../../core/store/appStore';
import { useAccountExists, useAccountIndex } from '../../stream/queries/accountQueries';
import { feeTierTable } from '../../trading/fees/feeTiers';
import { formatLeaseRemaining, wholeQrnOf } from '../../trading/pools/poolForms';
import { fromScaledInteger } from '../../trading/orderModel/scaledInteger';
import { MobileTableCards } from '../../app/ui/MobileTableCards';
import { TableAuthGate } from '../portfolio';
import { InfoCard } from './InfoCard';
import { LeaseModal, nextTierNeed, useEffectiveQrnParts, useQrnDecimals } from './LeaseModal';
import { qrn } from './stakingData';
import '../../app/styles/account.css';
import './stakingPanels.css';

type Lease = LeaseModel & { status: 'waiting_fee' | 'leased' | 'expired' | 'canceled' };
const isLease = (l: LeaseModel): l is Lease => l.status in STATUS_KEY;

const STATUS_KEY: Record<Lease['status'], string> = {
  waiting_fee: 'waiting_fee',
  leased: 'active',
  expired: 'expired',
  canceled: 'canceled',
};
const STATUS_CLASS: Record<Lease['status'], string> = {
  waiting_fee: 'q-fg-warning',
  leased: 'q-fg-success',
  expired: 'q-fg-secondary',
  canceled: 'q-fg-danger',
};

function useLeases() {
  const account = useAccountIndex();
  const exists = useAccountExists();
  return useInfiniteQuery({
    queryKey: ['leases', account],
    queryFn: async ({ pageParam }) => {
      const r = await apiRegistry.accountApi.leases({ account_index: account, ...(pageParam ? { cursor: pageParam } : {}) });
      return { leases: r.leases.filter(isLease), next: r.next_cursor || undefined };
    },
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (page) => page.next,
    enabled: exists,
    refetchInterval: 10_000,
  });
}

function useLeaseColumns(): ColumnDef<Lease>[] {
  const { t } = useTranslation();
  const decimals = useQrnDecimals();
  return useMemo<ColumnDef<Lease>[]>(() => {
    // Leases count QRN in the asset's smallest units.
    const units = (v: string) => (decimals === null ? null : fromScaledInteger(v, decimals));
    return [
      { id: 'lease_amount', header: t('lease_credits', 'Credits'), size: 100, cell: ({ row }) => qrn(units(row.original.lease_amount)) },
      {
        id: 'duration',
        header: t('duration'),
        size: 100,
        cell: ({ row }) => `${Math.round((row.original.end - row.original.start) / 86_400_000)} ${t('days')}`,
      },
      { id: 'feePaid', header: t('fee_paid', 'Fee Paid'), size: 100, cell: ({ row }) => qrn(units(row.original.fee_amount)) },
      {
        id: 'period',
        header: t('period', 'Period'),
        size: 180,
        cell: ({ row }) =>
          `${new Date(row.original.start).toLocaleDateString('en-US')} - ${new Date(row.original.end).toLocaleDateString('en-US')}`,
      },
      {
        id: 'remainingTime',
        header: t('remaining', 'Remaining'),
        size: 100,
        cell: ({ row }) => {
          const l = row.original;
          const now = Date.now();
          const left = formatLeaseRemaining(l.end, now);
          const share = (l.end - now) / Math.max(1, l.end - l.start);
          if (l.status === 'expired' || l.status === 'canceled' || !left) return '-';
          return (
            <span className="q-pool-remaining">
              <span
                className={share > 0.3 ? 'q-pool-bar q-pool-bar-green' : 'q-pool-bar q-pool-bar-orange'}
                style={{ width: `${Math.max(5, share * 100)}%` }}
              />
              {`${left.value} ${t(left.unit)}`}
            </span>
          );
        },
      },
      {
        id: 'status',
        header: t('status'),
        size: 100,
        cell: ({ row }) => (
          <span className={`q-stk-status ${STATUS_CLASS[row.original.status]}`}>{t(STATUS_KEY[row.original.status])}</span>
        ),
      },
    ];
  }, [t, decimals]);
}

export function LeasingPanel() {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const leased = useAppStore((s) => selectLeasedQrn(s) ?? 0);
  const effective = useAppStore((s) => selectTotalEffectiveQrn(s) ?? 0);
  const tier = useNextFeeTier();
  const decimals = useQrnDecimals();
  const need = nextTierNeed(tier, useEffectiveQrnParts(), '', decimals);
  const leases = useLeases();
  const { isMobile } = useResponsive();
  const [filter, setFilter] = useState<'all' | 'active' | 'expired'>('all');
  useEffect(() => {
    const timer = setInterval(() => void queryClient.invalidateQueries({ queryKey: ['account_limits'] }), 10_000);
    return () => clearInterval(timer);
  }, [queryClient]);
  const all = useMemo(() => (leases.data?.pages.flatMap((p) => p.leases) ?? []).sort((a, b) => Number(b.id) - Number(a.id)), [leases.data]);
  const active = all.filter((l) => l.status === 'leased' || l.status === 'waiting_fee');
  const expired = all.filter((l) => l.status === 'expired' || l.status === 'canceled');
  const rows = filter === 'active' ? active : filter === 'expired' ? expired : all;
  const columns = useLeaseColumns();
  const table = useReactTable({
    data: rows,
    columns,
    getCoreRowModel: getCoreRowModel(),
    getRowId: (l) => String(l.id),
    enableSorting: false,
  });
  const top = tier !== null && tier.currentIndex === feeTierTable.length - 1;
  const progress = tier === null ? 0 : top ? 100 : Math.min(100, (effective / tier.nextTier.stakedQrn) * 100);
  return (
    <div className="q-pool-leasing" data-testid="leasing-panel">
      <div className="q-pool-panel-head">
        <h2 className="q-pool-panel-title">{t('qrn_fee_credits', 'QRN Fee Credits')}</h2>
        <div className="q-pool-buttons">
          <Button
            variant="neutral"
            size="sm"
            text={t('view_fee_schedule')}
            dataTestId="fee-schedule-open"
            onClick={() => useAppStore.setState({ showFeeTiersModal: true })}
          />
          <LeaseModal />
        </div>
      </div>
      <p className="q-fg-secondary">{t('leasing_description')}</p>
      <div className="q-pool-cards">
        <InfoCard
          title={
            <>
              {t('leased_qrn', 'Credited in QRN')}
              <InfoTooltip explanation={t('leased_qrn_explanation')} />
            </>
          }
          value={leased ? qrn(leased, 0) : '-'}
          testId="leased-qrn"
        />
        <InfoCard title={t('effective_qrn', 'Effective QRN')} value={effective ? qrn(effective, 0) : '-'} testId="effective-qrn" />
        <InfoCard
          title={
            <>
              {t('current_fee_tier', 'Current Tier')}
              <InfoTooltip
                explanation={t('current_fee_tier_explanation', 'Your fee tier, set by your effective QRN: staked plus credited.')}
              />
            </>
          }
          value={tier ? String(tier.currentIndex + 1) : '-'}
          testId="current-fee-tier"
        />
      </div>
      <div className="q-pool-panel" data-testid="next-tier-box">
        <span>
          {`${t('next_tier')}: `}
          {tier && !top
            ? `${tier.nextIndex + 1} · ${qrn(tier.nextTier.stakedQrn, 0)} · ${tier.nextTier.discountPercent} ${t('fee_discount')}`
            : '-'}
        </span>
        <div className="q-pool-progress" role="progressbar" aria-label={t('next_tier')} aria-valuenow={Math.round(progress)}>
          <div style={{ width: `${progress}%` }} />
        </div>
        <span className="q-fg-secondary">
          {tier === null
            ? `${t('current_fee_tier', 'Current Tier')}: -`
            : top
              ? t('top_tier_reached')
              : t('qrn_needed_for_next_tier', {
                  qrn_amount: need === null || decimals === null ? '-' : wholeQrnOf(need, decimals).toLocaleString('en-US'),
                }).replace(/<\/?highlight>/g, '')}
        </span>
      </div>
      <div className="q-pool-panel-head">
        <h3 className="q-pool-panel-title">{t('leases')}</h3>
        <div className="q-pool-buttons">
          {(['all', 'active', 'expired'] as const).map((f) => {
            const count = f === 'all' ? all.length : f === 'active' ? active.length : expired.length;
            return (
              <button
                key={f}
                type="button"
                className={filter === f ? 'q-pool-chip q-pool-chip-on' : 'q-pool-chip'}
                aria-pressed={filter === f}
                onClick={() => setFilter(f)}
              >
                {`${t(f)}${count > 0 ? ` (${count})` : ''}`}
              </button>
            );
          })}
        </div>
      </div>
      <TableAuthGate selectedTab="leases">
        {leases.isSuccess && rows.length === 0 ? (
          <TableEmptyState type="leases" dataTestId="leases-empty">
            {t('table_no_items_description_leases', 'No QRN Fee Credits')}
          </TableEmptyState>
        ) : isMobile ? (
          <MobileTableCards table={table} isLoading={leases.isLoading} infiniteScrollQueryResult={leases} />
        ) : (
          <div className="q-stk-leases">
            <VirtualTable
              table={table}
              variant="compact"
              isLoading={leases.isLoading}
              infiniteScrollQueryResult={leases}
              dataTestId="lease-history-table"
            />
          </div>
        )}
      </TableAuthGate>
    </div>
  );
}

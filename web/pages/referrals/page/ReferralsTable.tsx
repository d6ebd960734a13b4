// Every referred wallet: address (with "New"), referral date, volume with its breakdown, fees saved.
import { createColumnHelper, getCoreRowModel, getSortedRowModel, useReactTable, type SortingState } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { InfoTooltip, VirtualTable, toast, useResponsive } from '../../../app/ui';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { copyToClipboard } from '../../../core/clipboard';
import { formatCurrency, shortenAddress } from '../../../core/format/numberFormat';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { isNewReferral, toReferralRow, type ReferralRow } from './referralFigures';
import { useUserReferrals } from './referralListQueries';
import { ReferralVolumeCell } from './ReferralVolumeBreakdown';

const column = createColumnHelper<ReferralRow>();
const UNMEASURED_HEIGHT = 344;

export function ReferralsTable({ startTime }: { startTime: number }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const formatDate = useDateFormatter();
  const query = useUserReferrals(startTime);
  const [sorting, setSorting] = useState<SortingState>([]);
  const [canScrollDown, setCanScrollDown] = useState(false);
  const rows = useMemo(() => (query.data?.pages ?? []).flatMap((p) => p.referrals ?? []).map(toReferralRow), [query.data]);

  const columns = useMemo(
    () => [
      column.accessor('l1_address', {
        header: t('l1_address'),
        size: 160,
        cell: (c) => (
          <button
            type="button"
            className="q-referrals-address"
            title={c.getValue()}
            aria-label={c.getValue()}
            onClick={() => void copyToClipboard(c.getValue()).then(() => toast.success(t('address_copied')))}
          >
            {shortenAddress(c.getValue())}
            {isNewReferral(c.row.original.used_at) && (
              <span className="q-referrals-new" data-testid="referral-new-badge">
                New
              </span>
            )}
          </button>
        ),
      }),
      column.accessor('used_at', { header: t('referred_date'), size: 160, cell: (c) => formatDate(c.getValue(), 'MONTH_DAY_YEAR') }),
      column.accessor('total_volume', {
        header: () => (
          <span className="q-referrals-head-help">
            {t('volume')}
            <InfoTooltip explanation={t('referrals_volume_explanation')} />
          </span>
        ),
        size: 160,
        cell: (c) => <ReferralVolumeCell row={c.row.original} />,
      }),
      column.accessor((r) => r.estimated_fees_saved ?? -Infinity, {
        id: 'estimated_fees_saved',
        header: t('estimated_fees'),
        size: 180,
        cell: (c) => (c.row.original.estimated_fees_saved === null ? '-' : formatCurrency(c.row.original.estimated_fees_saved)),
      }),
    ],
    [t, formatDate],
  );

  const table = useReactTable({
    data: rows,
    columns,
    state: { sorting },
    onSortingChange: setSorting,
    enableSortingRemoval: false,
    getCoreRowModel: getCoreRowModel(),
    getSortedRowModel: getSortedRowModel(),
  });

  if (query.isSuccess && rows.length === 0) return <TableEmptyState type="referrals" dataTestId="referrals-empty" />;
  return (
    <div className="q-referrals-table" style={{ minHeight: UNMEASURED_HEIGHT }}>
      <VirtualTable
        table={table}
        variant="markets"
        isLoading={query.isLoading && query.fetchStatus !== 'idle'}
        infiniteScrollQueryResult={query}
        dataTestId="referrals-table"
        className="q-referrals-vt"
        onScroll={(e) => {
          const el = e.currentTarget;
          setCanScrollDown(el.scrollTop + el.clientHeight < el.scrollHeight - 1);
        }}
      />
      {!isMobile && <div className={`q-referrals-fade${canScrollDown ? ' q-referrals-fade-on' : ''}`} aria-hidden="true" />}
    </div>
  );
}

// The strategies tab of the account tables: the current account's records, newest first.
import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../app/analytics';
import { Button, TextButton } from '../../app/ui/Button';
import { Icon } from '../../app/ui/Icon';
import { Tooltip } from '../../app/ui/Tooltip';
import { VirtualTable } from '../../app/ui/VirtualTable';
import { formatPriceFixed, formatSize } from '../../core/format/numberFormat';
import { selectOrderBookMetas } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store/appStore';
import { useDateFormatter } from '../../stream/shaping/dates';
import { getStrategyEngine } from '../engineInstance';
import { useStrategiesStore } from '../host/strategiesStore';
import type { StrategyRecord } from '../host/records';
import { isPremium } from '../form/useStrategyForm';
import { RANDOMIZED_TWAP } from '../worker/types';
import '../form/strategyForm.css';

const column = createColumnHelper<StrategyRecord>();
const DASH = '—';
const STATUS_CLASS = { running: 'qs-running', completed: 'qs-completed', aborted: 'qs-aborted' } as const;

function useColumns() {
  const { t } = useTranslation();
  const markets = useAppStore((s) => selectOrderBookMetas(s));
  const date = useDateFormatter();
  return useMemo(() => {
    const marketOf = (r: StrategyRecord) => markets[String(r.config.marketId)];
    return [
      column.display({
        id: 'date',
        header: t('date'),
        size: 150,
        cell: ({ row }) => date(row.original.createdAt, 'MONTH_DAY_YEAR_HOUR_MINUTE_SECOND'),
      }),
      column.display({
        id: 'market',
        header: t('market'),
        size: 110,
        cell: ({ row }) => marketOf(row.original)?.symbol ?? String(row.original.config.marketId),
      }),
      column.display({
        id: 'side',
        header: t('side'),
        size: 70,
        cell: ({ row }) =>
          row.original.config.isAsk === 1 ? <span className="qs-sell">{t('sell')}</span> : <span className="qs-buy">{t('buy')}</span>,
      }),
      column.display({
        id: 'total',
        header: t('total'),
        size: 110,
        cell: ({ row }) => {
          const m = marketOf(row.original);
          return m ? formatSize(row.original.progress.totalBaseAmount / 10 ** m.size_decimals, m) : DASH;
        },
      }),
      column.display({
        id: 'filled',
        header: t('filled'),
        size: 110,
        cell: ({ row }) => {
          const m = marketOf(row.original);
          return m ? formatSize(row.original.fills?.filledBase ?? 0, m) : DASH;
        },
      }),
      column.display({
        id: 'average',
        header: t('average'),
        size: 110,
        cell: ({ row }) => {
          const m = marketOf(row.original);
          const avg = row.original.fills?.avgFillPrice;
          return m && avg != null ? formatPriceFixed(avg, m) : DASH;
        },
      }),
      column.display({
        id: 'orders',
        header: t('order_count'),
        size: 90,
        cell: ({ row }) => `${row.original.progress.slicesSubmitted}/${row.original.progress.slicesPlanned}`,
      }),
      column.display({
        id: 'next',
        header: t('next', 'Next'),
        size: 110,
        cell: ({ row }) => {
          const p = row.original.progress;
          return p.status === 'running' && p.nextSliceAt !== null ? date(p.nextSliceAt, 'HOUR_MINUTE_SECOND') : DASH;
        },
      }),
      column.display({
        id: 'status',
        header: t('status'),
        size: 150,
        cell: ({ row }) => {
          const p = row.original.progress;
          return (
            <div className="qs-status">
              <span className={STATUS_CLASS[p.status]}>{t(p.status)}</span>
              {p.status !== 'running' && p.lastError && (
                <Tooltip title={p.lastError}>
                  <span className="qs-error">{p.lastError}</span>
                </Tooltip>
              )}
            </div>
          );
        },
      }),
      column.display({ id: 'actions', header: '', size: 90, cell: ({ row }) => <RowAction record={row.original} /> }),
    ];
  }, [t, markets, date]);
}

function RowAction({ record }: { record: StrategyRecord }) {
  const { t } = useTranslation();
  const { progress, config, kind, id } = record;
  if (progress.status === 'running') {
    return (
      <TextButton
        variant="danger"
        text={t('abort', 'Abort')}
        dataTestId="strategy-abort"
        onClick={() => {
          analytics.track(EVENTS.STRATEGY_ABORT_CLICKED, {
            kind,
            marketId: config.marketId,
            side: config.isAsk === 1 ? 'sell' : 'buy',
            slicesSubmitted: progress.slicesSubmitted,
            slicesPlanned: progress.slicesPlanned,
          });
          getStrategyEngine().stop(id, 'Stopped by user');
        }}
      />
    );
  }
  return (
    <TextButton
      variant="neutral"
      text={t('remove', 'Remove')}
      dataTestId="strategy-remove"
      onClick={() => {
        analytics.track(EVENTS.STRATEGY_REMOVED, { kind, status: progress.status });
        getStrategyEngine().remove(id);
      }}
    />
  );
}

function EmptyStrategies() {
  const { t } = useTranslation();
  const premium = useAppStore(isPremium);
  return (
    <div className="qs-empty" data-testid="strategies-empty">
      <Icon icon="empty" className="qs-empty-icon" />
      {premium ? (
        <>
          <div className="qs-empty-title">{t('empty_strategies')}</div>
          <div>{t('empty_strategies_description')}</div>
        </>
      ) : (
        <>
          <div className="qs-empty-title">{t('randomized_twap')}</div>
          <div>{t('randomized_twap_premium_warning')}</div>
          <Button
            variant="primary"
            text={t('switch_to_premium_account')}
            onClick={() => {
              analytics.track(EVENTS.TIER_SWITCH_BUTTON_CLICKED, { source: 'strategies_tab' });
              useAppStore.setState({ showAccountTierSwitch: true });
            }}
          />
        </>
      )}
    </div>
  );
}

export function StrategiesTab() {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const all = useStrategiesStore((s) => s.strategies);
  const records = useMemo(
    () =>
      Object.values(all)
        .filter((r) => r.config.accountIndex === accountIndex)
        .sort((a, b) => b.createdAt - a.createdAt),
    [all, accountIndex],
  );
  const columns = useColumns();
  const twaps = useMemo(() => records.filter((r) => r.kind === RANDOMIZED_TWAP), [records]);
  const table = useReactTable({ data: twaps, columns, getCoreRowModel: getCoreRowModel(), getRowId: (r) => r.id });
  if (records.length === 0) return <EmptyStrategies />;
  return (
    <section className="qs-section" data-testid="strategies-tab">
      <h3 className="qs-section-title">{t('randomized_twap')}</h3>
      <div className="qs-table">
        <VirtualTable table={table} variant="compact" dataTestId="strategies-table" />
      </div>
    </section>
  );
}

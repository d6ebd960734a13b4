// The confirmation that closes the account's positions of the table's side, and lists the ones that would not close.
import { useMutation } from '@tanstack/react-query';
import { useEffect, useEffectEvent, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { RichText } from '../../../app/i18n/RichText';
import { formatCurrency } from '../../../core/format/numberFormat';
import { MAX_CLOSE_POSITIONS_STANDARD } from '../../../core/constants/limits';
import { selectCloseAllFilteredPositions } from '../../../core/selectors/accountTables';
import { selectInactiveOrders, selectPositions } from '../../../core/selectors/accountSelectors';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { resetTableFilters } from '../../../core/store/tableFilterActions';
import { Button, TextButton } from '../../../app/ui/Button';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { sendOrderBatch } from '../../../tx/send/orderBatch';
import type { Position } from '../../../trading/accountMath';
import { closePlan, sendInBatches } from './closeAllPlan';
import { closeAllErrorRows, closeAllSucceeded, pairResults, type AttemptResult, type CloseAllErrorRow } from './closeAllErrorRows';
import { CloseAllPositionsErrorsTable } from './CloseAllPositionsErrorsTable';

const TITLES = { all: 'close_all_positions', asks: 'close_short_positions', bids: 'close_long_positions' } as const;

type CloseFilter = AppState['closeAllPositionsFilter'];
const FILTER_OPTIONS: readonly { key: CloseFilter; text: string; word: [string, string] }[] = [
  { key: 'all', text: 'all', word: ['all', 'all'] },
  { key: 'profitable', text: 'close_profitable_positions', word: ['profitable', 'profitable'] },
  { key: 'lossMaking', text: 'close_loss_positions', word: ['loss_making', 'loss-making'] },
];

// An accepted order whose cancel reason never reaches the store would leave the modal waiting for good.
const STILL_OPEN_AFTER_MS = 15_000;

export function CloseAllPositionsModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showCloseAllPositionsModal);
  const side = useAppStore<keyof typeof TITLES>((s) => s.tableFilters.side);
  const positions = useAppStore<Position[]>((s) => selectCloseAllFilteredPositions(s, { side }));
  const stats = useAppStore((s) => s.perpsMarketsStats);
  const held = useAppStore(selectPositions) as Record<string, Position | undefined>;
  const inactive = useAppStore(selectInactiveOrders);
  const markets = useAppStore(selectPerpsOrderBookMetas) as Record<
    string,
    { symbol: string; price_decimals: number; size_decimals: number }
  >;
  const filter = useAppStore((s) => s.closeAllPositionsFilter);
  const standard = useAppStore((s) => !s.userTier || s.userTier === 'standard');
  const hidePnl = useAppStore((s) => !!s.preferences.hidePnl);
  const canTrade = useCanTrade();
  const [attempt, setAttempt] = useState<AttemptResult[]>([]);
  const [attempted, setAttempted] = useState(0);
  const [stale, setStale] = useState<CloseAllErrorRow[]>([]);

  const clearAttempt = () => {
    setAttempt([]);
    setAttempted(0);
    setStale([]);
  };

  const once = useSingleFlight();
  const mutation = useMutation({
    mutationFn: async (chosen: readonly Position[]) => {
      const s = useAppStore.getState();
      const now = s.perpsMarketsStats;
      const records = selectPerpsOrderBookMetas(s) as typeof markets;
      const plan = closePlan(
        chosen,
        (id) => {
          const market = records[id];
          if (!market) return null;
          return {
            mid: Number(now[id]?.mid_price) || 0,
            mark: Number(now[id]?.mark_price) || 0,
            priceDecimals: market.price_decimals,
            sizeDecimals: market.size_decimals,
          };
        },
        s.preferences.maxSlippage ?? 1,
        standard,
      );
      const outcome = await sendInBatches(plan.operations, (batch) => sendOrderBatch(s.accountIndex, batch));
      // The positions left open answer as failures of their own, after the orders sent.
      return {
        sent: [...plan.operations.map((o) => o.params.orderBookIndex), ...plan.notClosed.map((n) => n.marketId)],
        results: [...outcome.results, ...plan.notClosed.map((n) => new Error(t(n.reason)))],
        failedBatches: outcome.failedBatches,
      };
    },
    onMutate: (chosen) => {
      setAttempted(standard ? Math.min(chosen.length, MAX_CLOSE_POSITIONS_STANDARD) : chosen.length);
      setStale([]);
    },
    onSuccess: ({ sent, results, failedBatches }) => {
      if (failedBatches.length)
        toast.error(t('close_all_positions_toasts_error'), {
          subtitle: t('close_all_batches_failed', { batches: failedBatches.join(', '), defaultValue: 'Batches refused: {{batches}}' }),
        });
      setAttempt(pairResults(results, sent));
    },
    // The rows of the last attempt stay as they were.
    onError: () => toast.error(t('close_all_positions_toasts_error')),
  });

  const close = () => {
    mutation.reset();
    clearAttempt();
    useAppStore.setState({ showCloseAllPositionsModal: false, closeAllPositionsFilter: 'all' });
  };

  const computed = useMemo(() => closeAllErrorRows(attempt, held, inactive, t), [attempt, held, inactive, t]);
  const rows = useMemo(
    () => [...computed, ...stale.filter((r) => held[String(r.marketId)] && !computed.some((c) => c.marketId === r.marketId))],
    [computed, stale, held],
  );
  const succeeded = !mutation.isPending && closeAllSucceeded(attempt, attempted, rows, held);

  const onSucceeded = useEffectEvent(() => {
    toast.success(
      standard && attempted === MAX_CLOSE_POSITIONS_STANDARD
        ? t('successfully_closed_count_positions', { count: attempted })
        : t('close_all_positions_toasts_success'),
    );
    resetTableFilters();
    close();
  });
  useEffect(() => {
    if (succeeded) onSucceeded();
  }, [succeeded]);

  // Orders were accepted but their positions are still there with no reason told: say so after a while.
  const waiting = attempt.length > 0 && !mutation.isPending && !succeeded;
  useEffect(() => {
    if (!waiting) return;
    const timer = setTimeout(() => {
      const s = useAppStore.getState();
      const now = selectPositions(s) as Record<string, Position | undefined>;
      setStale(
        attempt.flatMap(({ marketId }) => {
          const position = now[String(marketId)];
          return position ? [{ marketId, position, isLong: position.sign === 1, reason: t('close_all_positions_unknown_error') }] : [];
        }),
      );
    }, STILL_OPEN_AFTER_MS);
    return () => clearTimeout(timer);
  }, [waiting, attempt, t]);

  const confirm = () =>
    once((done) => {
      analytics.track(ANALYTICS_EVENTS.CLOSE_ALL_POSITIONS_CLICKED, {
        count: positions.length,
        filter: (FILTER_OPTIONS.find((o) => o.key === filter) ?? FILTER_OPTIONS[0]).word[0],
      });
      mutation.mutate(positions, { onSettled: done });
    });

  const filterWord = (FILTER_OPTIONS.find((o) => o.key === filter) ?? FILTER_OPTIONS[0]).word;
  // A market without a mid price yet adds nothing rather than a loss of its whole entry value.
  const estimate = positions.reduce((sum, p) => {
    const mid = Number(stats[String(p.market_id)]?.mid_price) || 0;
    return mid > 0 ? sum + p.position * (mid - p.avg_entry_price) * p.sign : sum;
  }, 0);
  const awaitingStream = attempt.length > 0 && rows.length === 0 && !succeeded;
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(o) => (o ? undefined : close())}
      title={t(TITLES[side] ?? TITLES.all)}
      dataTestId="close-all-positions-modal"
      className={rows.length ? 'qp-modal-wide' : undefined}
      buttons={
        <div className="qp-modal-buttons">
          <Button variant="neutral" text={t('cancel')} onClick={close} />
          <Button
            variant={rows.length ? 'neutral' : 'danger'}
            text={rows.length ? t('try_again') : t('confirm')}
            dataTestId="confirm-close-all-positions-button"
            disabled={positions.length === 0 || mutation.isPending}
            isLoading={mutation.isPending || awaitingStream}
            onClick={confirm}
          />
        </div>
      }
    >
      {rows.length ? (
        <div data-testid="close-all-failures">
          {!mutation.isPending && (
            <p className="qp-modal-text">
              {t('positions_couldnt_be_closed', { positionsFailedToCloseCount: rows.length, positionsAttemptedToCloseCount: attempted })}
            </p>
          )}
          <CloseAllPositionsErrorsTable rows={rows} symbolOf={(id) => markets[id]?.symbol ?? String(id)} />
        </div>
      ) : (
        <>
          <div className="qp-radio-list" role="radiogroup" aria-label={t('close_all_positions')}>
            {FILTER_OPTIONS.map((o) => (
              <label key={o.key} className="qp-radio">
                <input
                  type="radio"
                  name="close-all-filter"
                  checked={filter === o.key}
                  disabled={mutation.isPending}
                  data-testid={`close-all-filter-${o.key}`}
                  onChange={() => {
                    clearAttempt();
                    useAppStore.setState({ closeAllPositionsFilter: o.key });
                  }}
                />
                {t(o.text)}
              </label>
            ))}
          </div>
          {positions.length === 0 ? (
            <p className="qp-modal-text">{t('table_no_items_with_filters_description_positions')}</p>
          ) : (
            <>
              <p className="qp-modal-text">
                {t('close_positions_description_filtered', {
                  filter: filter === 'all' ? '' : t(filterWord[0], filterWord[1]),
                  side: side === 'all' ? '' : side === 'bids' ? t('long') : t('short'),
                })}
              </p>
              {!hidePnl && (
                <>
                  <p className="qp-modal-text" data-testid="close-all-estimate">
                    <RichText
                      i18nKey="close_all_positions_unrealized_pnl_filtered"
                      values={{ filter: t(filterWord[0], filterWord[1]), pnl: formatCurrency(estimate) }}
                      components={{ Pnl: <span className={estimate > 0 ? 'qp-up' : estimate < 0 ? 'qp-down' : 'qp-flat'} /> }}
                    />
                  </p>
                  <p className="qp-modal-note">{t('estimated_closed_pnl_description')}</p>
                </>
              )}
            </>
          )}
        </>
      )}
      {standard && positions.length > MAX_CLOSE_POSITIONS_STANDARD && (
        <p className="qp-modal-warning" data-testid="close-all-tier-warning">
          {t('close_all_positions_free_tier_limit_warning', { limit: MAX_CLOSE_POSITIONS_STANDARD })}{' '}
          {canTrade && (
            <TextButton
              text={t('upgrade_to_premium')}
              onClick={() => {
                analytics.track(ANALYTICS_EVENTS.TIER_SWITCH_BUTTON_CLICKED, { source: 'close_all_positions_modal' });
                useAppStore.setState({ showAccountTierSwitch: true });
              }}
            />
          )}
        </p>
      )}
    </ResponsiveModal>
  );
}

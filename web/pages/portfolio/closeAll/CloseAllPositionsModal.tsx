// The confirmation that closes the account's positions of the table's side, and lists the ones that would not close.
import { useMutation } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../../core/format/numberFormat';
import { selectCloseAllFilteredPositions } from '../../../core/selectors/accountTables';
import { selectPositions } from '../../../core/selectors/accountSelectors';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { resetTableFilters } from '../../../core/store/tableFilterActions';
import { Button } from '../../../app/ui/Button';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { sendOrderBatch } from '../../../tx/send/orderBatch';
import type { Position } from '../../../trading/accountMath';
import { closeOperations, sendInBatches } from './closeAllPlan';

const TITLES = { all: 'close_all_positions', asks: 'close_short_positions', bids: 'close_long_positions' } as const;

type CloseFilter = 'all' | 'profitable' | 'lossMaking';
const FILTER_OPTIONS: readonly { key: CloseFilter; text: string; word: [string, string] }[] = [
  { key: 'all', text: 'close_all_positions', word: ['all', 'all'] },
  { key: 'profitable', text: 'close_profitable_positions', word: ['profitable', 'profitable'] },
  { key: 'lossMaking', text: 'close_loss_positions', word: ['loss_making', 'loss-making'] },
];

const STILL_OPEN_AFTER_MS = 15_000;

interface Failure { marketId: number; reason: string }

export function CloseAllPositionsModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showCloseAllPositionsModal);
  const side = useAppStore((s) => s.tableFilters.side) as keyof typeof TITLES;
  const positions = useAppStore((s) => selectCloseAllFilteredPositions(s, { side } as never)) as Position[];
  const stats = useAppStore((s) => s.perpsMarketsStats as Record<string, { mid_price?: unknown; mark_price?: unknown } | undefined>);
  const held = useAppStore(selectPositions);
  const markets = useAppStore(selectPerpsOrderBookMetas) as Record<string, { symbol: string; price_decimals: number; size_decimals: number }>;
  const filter = useAppStore((s) => (s as unknown as { closeAllPositionsFilter: CloseFilter }).closeAllPositionsFilter) ?? 'all';
  const [failures, setFailures] = useState<Failure[]>([]);
  // Markets whose close orders were accepted: success is told once the stream has removed their positions.
  const [closing, setClosing] = useState<number[] | null>(null);
  const mid = (id: number | string) => Number(stats[String(id)]?.mid_price) || 0;

  const close = () => {
    setFailures([]);
    setClosing(null);
    useAppStore.setState({ showCloseAllPositionsModal: false, closeAllPositionsFilter: 'all' } as never);
  };

  const mutation = useMutation({
    mutationFn: async () => {
      const s = useAppStore.getState();
      const now = s.perpsMarketsStats as Record<string, { mid_price?: unknown; mark_price?: unknown } | undefined>;
      const tier = (s as unknown as { userTier?: string }).userTier;
      const ops = closeOperations(
        positions,
        (id) => ({ mid: Number(now[id]?.mid_price) || 0, mark: Number(now[id]?.mark_price) || 0, priceDecimals: markets[id]?.price_decimals ?? 0, sizeDecimals: markets[id]?.size_decimals ?? 0 }),
        Number(s.preferences.maxSlippage ?? 1),
        !tier || tier === 'standard',
      );
      const outcome = await sendInBatches(ops, (batch) => sendOrderBatch(s.accountIndex as number, batch));
      return { ops, ...outcome };
    },
    onSuccess: ({ ops, results, failedBatches }) => {
      const failed: Failure[] = [];
      results.forEach((r, i) => {
        if (r instanceof Error) failed.push({ marketId: (ops[i].params as { orderBookIndex: number }).orderBookIndex, reason: r.message || t('close_all_positions_unknown_error') });
      });
      if (failedBatches.length) toast.error(t('close_all_positions_toasts_error'), { subtitle: t('close_all_batches_failed', { batches: failedBatches.join(', '), defaultValue: 'Batches refused: {{batches}}' }) });
      setFailures(failed);
      if (!failed.length) setClosing(ops.map((o) => (o.params as { orderBookIndex: number }).orderBookIndex));
    },
    onError: () => toast.error(t('close_all_positions_toasts_error')),
  });

  useEffect(() => {
    if (!closing) return;
    const left = closing.filter((id) => held[String(id)]);
    if (left.length === 0) {
      toast.success(t('close_all_positions_toasts_success'));
      resetTableFilters();
      close();
      return;
    }
    // An accepted order that did not fill (cancelled for slippage or liquidity) leaves its position open.
    const timer = setTimeout(() => {
      setFailures(left.map((marketId) => ({ marketId, reason: t('close_all_positions_unknown_error') })));
      setClosing(null);
    }, STILL_OPEN_AFTER_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [closing, held]);

  const filterWord = (FILTER_OPTIONS.find((o) => o.key === filter) ?? FILTER_OPTIONS[0]).word;
  const estimate = positions.reduce((sum, p) => sum + Number(p.position) * (mid(p.market_id) - Number(p.avg_entry_price)) * Number(p.sign), 0);
  return (
    <ResponsiveModal open={open} onOpenChange={(o) => (o ? undefined : close())} title={t(TITLES[side] ?? TITLES.all)} dataTestId="close-all-positions-modal"
      buttons={
        <div className="qp-modal-buttons">
          <Button variant="neutral" text={t('cancel')} onClick={close} />
          <Button variant={failures.length ? 'neutral' : 'danger'} text={failures.length ? t('try_again') : t('confirm')} dataTestId="confirm-close-all-positions-button"
            disabled={positions.length === 0 || mutation.isPending} isLoading={mutation.isPending || (closing !== null && failures.length === 0)} onClick={() => mutation.mutate()} />
        </div>
      }>
      {failures.length ? (
        <div data-testid="close-all-failures">
          <p className="qp-modal-text">{t('positions_couldnt_be_closed', { positionsFailedToCloseCount: failures.length, positionsAttemptedToCloseCount: positions.length })}</p>
          <ul className="qp-failures">
            {failures.map((f) => <li key={f.marketId}><span className="qp-market">{markets[f.marketId]?.symbol ?? f.marketId}</span> {f.reason}</li>)}
          </ul>
        </div>
      ) : (
        <>
          <div className="qp-radio-list" role="radiogroup" aria-label={t('close_all_positions')}>
            {FILTER_OPTIONS.map((o) => (
              <label key={o.key} className="qp-radio">
                <input type="radio" name="close-all-filter" checked={filter === o.key} disabled={mutation.isPending} data-testid={`close-all-filter-${o.key}`}
                  onChange={() => { setFailures([]); setClosing(null); useAppStore.setState({ closeAllPositionsFilter: o.key } as never); }} />
                {t(o.text)}
              </label>
            ))}
          </div>
          {positions.length === 0 ? (
            <p className="qp-modal-text">{t('table_no_items_with_filters_description_positions')}</p>
          ) : (
        <p className="qp-modal-text">
          {t('close_positions_description_filtered', { filter: filter === 'all' ? '' : t(filterWord[0], filterWord[1]), side: side === 'all' ? '' : side === 'bids' ? t('long') : t('short') })}{' '}
          <span className={estimate > 0 ? 'qp-up' : estimate < 0 ? 'qp-down' : undefined} data-testid="close-all-estimate">{formatCurrency(estimate)}</span>
        </p>
          )}
        </>
      )}
    </ResponsiveModal>
  );
}

import { useQuery } from '@tanstack/react-query';
import i18next from 'i18next';
import { useEffect } from 'react';
import { transactionApi } from '../../api';
import { formatCurrency } from '../../core/format';
import { useAppStore } from '../../core/store';
import { toast } from '../ui/toast';

const REFUND_NOTICE_WINDOW_MS = 86_400_000;

export interface WithdrawalLike {
  id: string | number;
  amount: number;
  /** ms since the epoch. */
  timestamp: number;
  status?: string;
}

/** Refunds of the last 24 hours not yet announced. */
export function refundsToAnnounce(withdrawals: WithdrawalLike[], announced: readonly string[], now: number): WithdrawalLike[] {
  return withdrawals.filter(
    (w) => w.status === 'refunded' && now - w.timestamp < REFUND_NOTICE_WINDOW_MS && !announced.includes(String(w.id)),
  );
}

export function WithdrawalRefundNotifier() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const history = useQuery({
    queryKey: ['withdrawHistory', accountIndex, 'first-page'],
    queryFn: () => transactionApi.withdrawHistory({ account_index: accountIndex }),
    enabled: exists && accountIndex > 0,
  });
  const withdraws = history.data?.withdraws;
  useEffect(() => {
    if (!withdraws) return;
    const state = useAppStore.getState();
    const fresh = refundsToAnnounce(withdraws, state.preferences.closedRefundsNotifs, Date.now());
    if (fresh.length === 0) return;
    for (const w of fresh) {
      toast.error(i18next.t('withdrawal_refunded', { withdrawAmount: formatCurrency(w.amount) }));
    }
    state.setPreference('closedRefundsNotifs', [...state.preferences.closedRefundsNotifs, ...fresh.map((w) => String(w.id))]);
  }, [withdraws]);
  return null;
}

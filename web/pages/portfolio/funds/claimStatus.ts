// Which "claimable" deposits and withdrawals still are: the pending balance on Ethereum covers the
// records in page order; what it no longer covers was refunded or already claimed.
import type { ExchangeRecord } from '../../../core/store/types';

export function claimStatuses(records: readonly ExchangeRecord[], pending: Readonly<Record<number, string>> | undefined, settled: 'refunded' | 'completed'): string[] {
  // Until the pending balance is known nothing is settled: a loading query must not read as "refunded".
  if (!pending) return records.map((r) => String(r.status ?? ''));
  const met: Record<string, number> = {};
  return records.map((r) => {
    const status = String(r.status ?? '');
    if (status !== 'claimable') return status;
    const asset = String(r.asset_id);
    const amount = Number(r.amount) || 0;
    met[asset] = (met[asset] ?? 0) + amount;
    return amount === 0 || met[asset] > Number(pending[Number(asset)] ?? 0) ? settled : status;
  });
}

export const hasClaimable = (records: readonly ExchangeRecord[]) => records.some((r) => r.status === 'claimable');

// Which "claimable" deposits and withdrawals still are: the pending balance on Ethereum covers the
// records in page order; what it no longer covers was refunded or already claimed.
import type { ExchangeRecord } from '../../../core/store/types';
import { Dec } from '../../../trading/decimal';

// Sums of decimal texts in binary floats drift (0.1 + 0.2 > 0.3) and would settle a record still covered.
const decimal = (v: unknown) => (Number.isFinite(Number(v)) && String(v ?? '').trim() !== '' ? new Dec(String(v).trim()) : new Dec(0));

export function claimStatuses(
  records: readonly ExchangeRecord[],
  pending: Readonly<Record<number, string>> | undefined,
  settled: 'refunded' | 'completed',
): string[] {
  // Until the pending balance is known nothing is settled: a loading query must not read as "refunded".
  if (!pending) return records.map((r) => String(r.status ?? ''));
  const met: Record<string, Dec> = {};
  return records.map((r) => {
    const status = String(r.status ?? '');
    if (status !== 'claimable') return status;
    const asset = String(r.asset_id);
    const amount = decimal(r.amount);
    met[asset] = (met[asset] ?? new Dec(0)).plus(amount);
    return amount.isZero() || met[asset].gt(decimal(pending[Number(asset)])) ? settled : status;
  });
}

export const hasClaimable = (records: readonly ExchangeRecord[]) => records.some((r) => r.status === 'claimable');

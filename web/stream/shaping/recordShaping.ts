// REST records turned into numbers the way the stream's are; each function returns a copy.
import type { ExchangeRecord } from '../../core/store/types';
import { CROSS, ISOLATED } from '../../trading/accountMath/types';

const num = (v: unknown) => (typeof v === 'number' ? v : Number(v));
function withNumbers<T extends ExchangeRecord>(rec: T, fields: readonly string[]): T {
  const out: ExchangeRecord = { ...rec };
  for (const f of fields) if (out[f] !== undefined && out[f] !== null) out[f] = num(out[f]);
  return out as T;
}

export function normalizeTrade<T extends ExchangeRecord>(trade: T): T {
  const out: ExchangeRecord = withNumbers(trade, ['usd_amount', 'price', 'size']);
  for (const f of ['taker_fee', 'maker_fee', 'integrator_maker_fee', 'integrator_taker_fee'])
    if (out[f] === undefined || out[f] === null) out[f] = 0;
  return out as T;
}

/** @public */
export const normalizeOrder = <T extends ExchangeRecord>(order: T): T =>
  withNumbers(order, [
    'filled_base_amount',
    'filled_quote_amount',
    'initial_base_amount',
    'remaining_base_amount',
    'price',
    'trigger_price',
  ]);

/** @public */
export const normalizeFundingEntry = <T extends ExchangeRecord>(entry: T): T => withNumbers(entry, ['change', 'rate', 'position_size']);

export function normalizePoolPosition<T extends ExchangeRecord>(position: T): T {
  const out: ExchangeRecord = withNumbers(position, [
    'position',
    'avg_entry_price',
    'total_funding_paid_out',
    'total_discount',
    'allocated_margin',
  ]);
  if (out.initial_margin_fraction !== undefined) out.initial_margin_fraction = num(out.initial_margin_fraction) * 100;
  out.margin_mode = out.margin_mode === 0 ? CROSS : ISOLATED;
  return out as T;
}

export function normalizePoolInfo<T extends ExchangeRecord>(account: T): T {
  const info = account.info as ExchangeRecord | undefined;
  if (!info || !Array.isArray(info.positions)) return { ...account };
  return { ...account, info: { ...info, positions: (info.positions as ExchangeRecord[]).map(normalizePoolPosition) } };
}

export function normalizePoolListEntry<T extends ExchangeRecord>(entry: T): T {
  const share = entry.account_share as ExchangeRecord | undefined;
  if (!share) return { ...entry };
  return { ...entry, account_share: withNumbers(share, ['principal_amount']) };
}

/** A liquidation record: the positions of its `info` read as numbers. */
export const normalizeLiquidation = <T extends ExchangeRecord>(record: T): T => normalizePoolInfo(record);

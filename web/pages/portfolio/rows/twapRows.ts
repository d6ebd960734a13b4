// Time-weighted orders: the planned sub-orders, how many filled, and when the next one is due.
import type { OrderRecord } from '../../../trading/presentation/types';

const SLICE_S = 30;

export interface TwapProgress {
  total: number;
  filled: number;
  /** ms since the epoch, or none once every sub-order is filled. */
  nextSubOrder: number | null;
}

export function twapProgress(o: OrderRecord & { updated_at?: number }, sizeDecimals: number): TwapProgress {
  const unit = 10 ** -sizeDecimals;
  const byTime = Math.floor((o.order_expiry / 1000 - o.created_at) / SLICE_S + 1);
  const bySize = Math.max(Math.ceil(o.initial_base_amount / unit - 1e-9), 1);
  const total = Math.max(1, Math.min(byTime, bySize));
  const perSlice = o.initial_base_amount / total;
  const filled = perSlice > 0 ? Math.min(total, Math.floor(o.filled_base_amount / perSlice + 1e-9)) : 0;
  const updated = o.updated_at ?? o.created_at;
  return { total, filled, nextSubOrder: filled < total ? (updated + SLICE_S) * 1000 : null };
}

/** The next moment on the 30-second grid that starts at `next`, not earlier than now. */
export function nextOnGrid(next: number, now: number): number {
  if (next >= now) return next;
  return next + Math.ceil((now - next) / (SLICE_S * 1000)) * SLICE_S * 1000;
}

export type TimeLeft =
  | { key: 'expired' }
  | {
      key: 'count_seconds_short' | 'count_minutes_short' | 'count_hours_short' | 'count_days_short';
      count: number;
      rest?: { key: string; count: number };
    };

/** Whole units, cut down: 59s, 5m 3s, 2h 10m, 3d. */
export function timeLeft(ms: number): TimeLeft {
  if (ms <= 0) return { key: 'expired' };
  const s = Math.floor(ms / 1000);
  if (s < 60) return { key: 'count_seconds_short', count: s };
  const m = Math.floor(s / 60);
  if (m < 60) return { key: 'count_minutes_short', count: m, rest: s % 60 ? { key: 'count_seconds_short', count: s % 60 } : undefined };
  const h = Math.floor(m / 60);
  if (h < 24) return { key: 'count_hours_short', count: h, rest: m % 60 ? { key: 'count_minutes_short', count: m % 60 } : undefined };
  return { key: 'count_days_short', count: Math.floor(h / 24) };
}

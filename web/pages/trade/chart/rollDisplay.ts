// The contract roll of markets that track rolling futures, as the funding panel shows it.
import { formatInTimeZone } from 'date-fns-tz';
import { format } from 'date-fns';

export interface RollingInfo {
  symbol: string;
  current: { symbol: string; weight: number };
  next?: { symbol: string; weight: number } | null;
  roll_times_ms: number[];
  estimated_roll_increase?: number | null;
  estimated_fundings?: Record<string, number> | null;
}

/** The exchange's answer is untyped: only one with a current leg and roll times can be shown. */
export function isRollingInfo(v: unknown): v is RollingInfo {
  if (!v || typeof v !== 'object') return false;
  const r = v as Partial<RollingInfo>;
  return !!r.current && Array.isArray(r.roll_times_ms);
}

type RollStepState = 'completed' | 'in_progress' | 'pending';
export interface RollStep {
  state: RollStepState;
  stepNumber: number;
  rollDateLabel: string;
  beforeCurrentWeightPercent: number;
  beforeNextWeightPercent: number;
  afterCurrentWeightPercent: number;
  afterNextWeightPercent: number;
}

export interface RollDisplay {
  steps: RollStep[];
  nextRollTimestampMs?: number;
  estFundingFeeForNextStep?: number;
  estIndexDelta?: number | null;
  currentContractSymbol: string;
  nextContractSymbol?: string;
  marketSymbol: string;
  currentStep: number;
  totalSteps: number;
  rollDateRangeLabel: string;
  nextRollDateLabel?: string;
  nextWeightPercent: number;
}

/** A weight of at most 1 is a fraction, else already a percent. */
const asPercent = (w: number | undefined | null) => (w == null ? 0 : Math.round(w <= 1 ? w * 100 : w));
const clamp = (v: number, hi: number) => Math.min(Math.max(v, 0), hi);
const etLabel = (ms: number) => `${formatInTimeZone(ms, 'America/New_York', 'MMM d, h:mm a')} ET`;
const HOUR = 3_600_000;

export function buildRollDisplay(info: RollingInfo, now: number): RollDisplay {
  const times = [...info.roll_times_ms];
  const n = times.length;
  const k = times.filter((t) => t <= now).length;
  const total = asPercent(info.current.weight) + (info.next ? asPercent(info.next.weight) : 0);
  const q = n > 0 ? total / n : 0;
  const steps = times.map((t, d): RollStep => {
    const before = clamp(Math.round(q * d), total);
    const after = clamp(Math.round(q * (d + 1)), total);
    return {
      state: d < k ? 'completed' : d === k ? 'in_progress' : 'pending',
      stepNumber: d + 1,
      rollDateLabel: etLabel(t),
      beforeCurrentWeightPercent: total - before,
      beforeNextWeightPercent: before,
      afterCurrentWeightPercent: total - after,
      afterNextWeightPercent: after,
    };
  });
  const nextRoll = times.find((t) => t > now);
  const estimates = Object.entries(info.estimated_fundings ?? {})
    .map(([ms, v]) => [Number(ms), v] as const)
    .filter(([ms, v]) => Number.isFinite(ms) && Number.isFinite(v))
    .sort((a, b) => a[0] - b[0]);
  const nextHour = Math.floor(now / HOUR) * HOUR + HOUR;
  const est = estimates.find(([ms]) => ms === nextHour)?.[1] ?? estimates.find(([ms]) => ms > now)?.[1];
  return {
    steps,
    nextRollTimestampMs: nextRoll,
    estFundingFeeForNextStep: est,
    estIndexDelta: info.estimated_roll_increase,
    currentContractSymbol: info.current.symbol,
    nextContractSymbol: info.next?.symbol,
    marketSymbol: info.symbol,
    currentStep: k < n ? k + 1 : n,
    totalSteps: n,
    rollDateRangeLabel: n ? `${format(times[0], 'MMM d')} – ${format(times[n - 1], 'MMM d')}` : '-',
    nextRollDateLabel: nextRoll === undefined ? undefined : etLabel(nextRoll),
    nextWeightPercent: info.next ? asPercent(info.next.weight) : 0,
  };
}

/** h:mm:ss with at least an hour left, else mm:ss; "-" once passed. */
export function rollCountdownText(target: number | undefined, serverNow: number): string {
  if (target === undefined || target <= serverNow) return '-';
  const s = Math.floor((target - serverNow) / 1000);
  const h = Math.floor(s / 3600);
  const m = Math.floor((s % 3600) / 60);
  const sec = s % 60;
  const p = (v: number) => String(v).padStart(2, '0');
  return h > 0 ? `${h}:${p(m)}:${p(sec)}` : `${p(m)}:${p(sec)}`;
}

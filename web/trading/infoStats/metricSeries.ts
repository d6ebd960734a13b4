// Chart series of the exchange statistics, built from the exchange's metric points.

export interface MetricPoint {
  timestamp: number;
  data: number;
}

export type ChartRange = '1w' | '1m' | '3m' | '1y' | 'all';

const PERIODS: Record<string, string> = { '1w': 'w', '1m': 'm', '3m': 'q', '1y': 'y', all: 'all' };
const WINDOW_DAYS: Record<string, number> = { '1w': 7, '1m': 30, '3m': 90, '1y': 365 };
const TPS_PERIODS: Record<string, string> = { '1h': 'h', '24h': 'd', '1w': 'w' };
const DAY_MS = 86_400_000;

/** The `period` a chart range asks for; anything unknown asks for a quarter. */
export const periodOfRange = (range: string): string => PERIODS[range] ?? 'q';
export const tpsPeriodOfRange = (range: string): string => TPS_PERIODS[range] ?? 'h';

/** Start (ms) of a range's client-side window: today's UTC midnight minus its days; null for all. */
export function rangeWindowStart(range: string, nowMs: number): number | null {
  if (range === 'all') return null;
  const today = Math.floor(nowMs / DAY_MS) * DAY_MS;
  return today - (WINDOW_DAYS[range] ?? 90) * DAY_MS;
}

export interface DailySeries {
  labels: string[];
  values: number[];
  cumulative: number[];
}

const weekday = new Intl.DateTimeFormat('en-US', { weekday: 'short', timeZone: 'UTC' });
const monthDay = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', timeZone: 'UTC' });

/** A day's label: the weekday while the series spans at most 7 points, else month and day. */
const dayLabel = (timestampS: number, count: number): string => (count <= 7 ? weekday : monthDay).format(new Date(timestampS * 1000));

export function dailySeries(points: readonly MetricPoint[]): DailySeries {
  const sorted = [...points].sort((a, b) => a.timestamp - b.timestamp);
  let sum = 0;
  const out: DailySeries = { labels: [], values: [], cumulative: [] };
  for (const p of sorted) {
    sum += p.data;
    out.labels.push(dayLabel(p.timestamp, sorted.length));
    out.values.push(p.data);
    out.cumulative.push(sum);
  }
  return out;
}

export interface RevenueSeries {
  labels: string[];
  tradeFees: number[];
  withdrawFees: number[];
  transferFees: number[];
  cumulative: number[];
}

export interface FeeKinds {
  maker_fee?: readonly MetricPoint[];
  taker_fee?: readonly MetricPoint[];
  transfer_fee?: readonly MetricPoint[];
  withdraw_fee?: readonly MetricPoint[];
}

/** Stacked revenue by day; empty until every fee kind has answered, a missing day counting 0. */
export function revenueSeries(kinds: FeeKinds): RevenueSeries {
  const out: RevenueSeries = { labels: [], tradeFees: [], withdrawFees: [], transferFees: [], cumulative: [] };
  const { maker_fee, taker_fee, transfer_fee, withdraw_fee } = kinds;
  if (!maker_fee || !taker_fee || !transfer_fee || !withdraw_fee) return out;
  const byStamp = (list: readonly MetricPoint[]) => {
    const m = new Map<number, number>();
    for (const p of list) m.set(p.timestamp, (m.get(p.timestamp) ?? 0) + p.data);
    return m;
  };
  const [maker, taker, transfer, withdraw] = [maker_fee, taker_fee, transfer_fee, withdraw_fee].map(byStamp);
  const stamps = [...new Set([...maker.keys(), ...taker.keys(), ...transfer.keys(), ...withdraw.keys()])].sort((a, b) => a - b);
  let sum = 0;
  for (const ts of stamps) {
    const trade = (maker.get(ts) ?? 0) + (taker.get(ts) ?? 0);
    const w = withdraw.get(ts) ?? 0;
    const t = transfer.get(ts) ?? 0;
    sum += trade + w + t;
    out.labels.push(dayLabel(ts, stamps.length));
    out.tradeFees.push(trade);
    out.withdrawFees.push(w);
    out.transferFees.push(t);
    out.cumulative.push(sum);
  }
  return out;
}

export interface TpsSeries {
  labels: string[];
  values: number[];
  timestamps: number[];
}

const hourMinute = new Intl.DateTimeFormat('en-US', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
const weekdayDay = new Intl.DateTimeFormat('en-US', { weekday: 'short', day: 'numeric' });
const localMonthDay = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric' });

/** Transactions per second; the points are stamped in milliseconds. */
export function tpsSeries(points: readonly MetricPoint[], period: string): TpsSeries {
  const sorted = [...points].sort((a, b) => a.timestamp - b.timestamp);
  const format = period === 'h' || period === 'd' ? hourMinute : period === 'w' ? weekdayDay : localMonthDay;
  const out: TpsSeries = { labels: [], values: [], timestamps: [] };
  for (const p of sorted) {
    const s = Math.floor(p.timestamp / 1000);
    out.labels.push(format.format(new Date(s * 1000)));
    out.values.push(p.data);
    out.timestamps.push(s);
  }
  return out;
}

const sumOf = (list: readonly MetricPoint[] | undefined) => (list ?? []).reduce((s, p) => s + p.data, 0);

export interface ExchangeTotals {
  revenue: number;
  accounts: number;
  volume: number;
  liquidations: number;
}

/** The four headline totals over all time; revenue stays 0 until every fee kind has answered. */
export function exchangeTotals(
  kinds: FeeKinds & {
    account_count?: readonly MetricPoint[];
    volume?: readonly MetricPoint[];
    liquidation_volume?: readonly MetricPoint[];
  },
): ExchangeTotals {
  const feesReady = kinds.maker_fee && kinds.taker_fee && kinds.transfer_fee && kinds.withdraw_fee;
  return {
    revenue: feesReady ? sumOf(kinds.maker_fee) + sumOf(kinds.taker_fee) + sumOf(kinds.transfer_fee) + sumOf(kinds.withdraw_fee) : 0,
    accounts: sumOf(kinds.account_count),
    volume: sumOf(kinds.volume),
    liquidations: sumOf(kinds.liquidation_volume),
  };
}

/** The mean of the shown values (0 for none): the active-accounts chart's average line. */
export const meanOf = (values: readonly number[]): number => (values.length ? values.reduce((s, v) => s + v, 0) / values.length : 0);

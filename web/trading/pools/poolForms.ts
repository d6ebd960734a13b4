// The numbers behind the pool, staking and lease forms: what is sent for what is typed.
import { Dec } from '../decimal';
import { toExactDecimal, toScaledBigInt } from '../orderModel/scaledInteger';

/** Below 5 USDC a holding is withdrawn whole. */
export const isSmallHolding = (availableUsdc: number) => Math.round(availableUsdc * 100) < 500;

/** Shares a withdrawal burns: all it may when the amount reaches what is available (or Max). */
export function burnSharesFor(p: { amount: number; price: number; maxShares: number; available: number; isMax: boolean }): number {
  if (p.isMax || Math.round(p.amount * 100) >= Math.round(p.available * 100)) return p.maxShares;
  return Math.min(Math.floor(p.amount / p.price), p.maxShares);
}

/** Exact wire values of typed percents and amounts: 2.55 % is 25,500, not 25,499. */
export const operatorFeeWire = (percent: string) => new Dec(percent || '0').times(10_000).floor().toNumber();
export const minOperatorShareWire = (percent: string) => new Dec(percent || '0').times(100).floor().toNumber();
export const initialSharesWire = (usdc: string) => new Dec(usdc || '0').times(1_000).floor().toNumber();

/** A typed percent over the cap becomes the cap; at most 2 decimals are kept as typed. */
export function clampPercentText(raw: string, cap: number): string | null {
  if (!/^\d{0,3}(\.\d{0,2})?$/.test(raw)) return null;
  return raw !== '' && Number(raw) > cap ? String(cap) : raw;
}

/** Staked shares for an amount: rounded half up to a whole share, at most what the balance buys. */
export function stakeShares(amount: number, price: number, maxShares: number): number {
  return Math.min(maxShares, Math.floor(amount / price + 0.5));
}

/**
 * Unstake figures: every 10 USDC of QLP principal keeps 1 QRN staked (R, up to the cent), kept as
 * K whole shares; U is what may leave.
 */
export function unstakeFigures(p: { heldShares: number; price: number; qlpPrincipal: number }) {
  const staked = Math.floor(p.heldShares * p.price * 100 + 1e-9) / 100;
  const required = Math.ceil((p.qlpPrincipal / 10) * 100 - 1e-9) / 100;
  const keptShares = required > 0 ? Math.ceil(required / p.price - 1e-9) : 0;
  const available = Math.max(0, staked - required);
  return { staked, required, keptShares, available, freeShares: Math.max(0, p.heldShares - keptShares), small: available < 2 };
}

/** Shares an unstake burns: all free ones for Max or the whole amount, else the amount's. */
export function unstakeShares(p: { amount: number; price: number; freeShares: number; available: number; isMax: boolean }): number {
  if (p.isMax || p.amount >= p.available) return p.freeShares;
  return Math.min(Math.round(p.amount / p.price), p.freeShares);
}

const REWARD_DAYS: Record<string, number> = {
  '2026-04-27': 26_030,
  '2026-04-28': 24_660,
  '2026-04-29': 23_290,
  '2026-04-30': 21_920,
  '2026-05-01': 20_550,
  '2026-05-02': 19_180,
  '2026-05-03': 17_810,
  '2026-05-04': 16_440,
  '2026-05-05': 15_070,
  '2026-05-06': 13_700,
};

/** The staking reward of the UTC day, per day. */
function dailyStakingReward(now: Date = new Date()): number {
  const day = now.toISOString().slice(0, 10);
  return REWARD_DAYS[day] ?? (day < '2026-04-27' ? 27_400 : 13_700);
}

/** The staking reward of today's UTC date, per year. */
export const getDailyRewardsAnnualized = (now: Date = new Date()): number => dailyStakingReward(now) * 365;

/** Staking APR text for the UTC day, "-" with nothing staked. */
export function stakingAprText(totalStaked: number, now: Date): string {
  if (!(totalStaked > 0)) return '-';
  const apr = new Dec(dailyStakingReward(now)).times(365).times(100).div(totalStaked);
  return `${Number(apr.toDecimalPlaces(2, Dec.ROUND_HALF_UP).toString())}%`;
}

/** Remaining time of a lease as a count and its unit key. */
export function formatLeaseRemaining(endMs: number, nowMs: number): { value: number; unit: 'days' | 'hours' | 'minutes' } | null {
  const left = endMs - nowMs;
  if (left <= 0) return null;
  if (left >= 86_400_000) return { value: Math.floor(left / 86_400_000), unit: 'days' };
  if (left >= 3_600_000) return { value: Math.floor(left / 3_600_000), unit: 'hours' };
  return { value: Math.max(1, Math.floor(left / 60_000)), unit: 'minutes' };
}

/** 1st, 2nd, 3rd, 4th ... with 11th to 13th. */
export function ordinalText(n: number): string {
  const tens = Math.abs(n) % 100;
  const ones = Math.abs(n) % 10;
  return `${n}${tens >= 11 && tens <= 13 ? 'th' : ones === 1 ? 'st' : ones === 2 ? 'nd' : ones === 3 ? 'rd' : 'th'}`;
}

const exactSum = (parts: readonly (number | string)[]) =>
  parts.reduce<Dec>((sum, part) => sum.plus(new Dec(String(part || 0))), new Dec(0));

/** The effective stake once a typed credit is leased, summed in decimals: 2,744.19131408 + 255.80868592 is 3,000. */
export const effectiveAfterLease = (effectiveQrn: readonly number[], credit: string) =>
  exactSum([...effectiveQrn, toExactDecimal(credit)?.toString() ?? 0]).toNumber();

/**
 * The credit a lease still needs to reach a tier at `tierQrn`, in the asset's smallest units:
 * the tier less the effective stake (its parts summed exactly) less the typed credit, never below
 * 0. Counted in whole units so that a lease of credit + needed, floored to those units on its way
 * out, lands on the tier and not one unit under it; a stake finer than a unit rounds the need up.
 */
export function leaseUnitsNeeded(p: { tierQrn: number; effectiveQrn: readonly number[]; credit: string; decimals: number }): bigint {
  const credit = toScaledBigInt(p.credit, p.decimals) ?? 0n;
  const needed = new Dec(String(p.tierQrn)).minus(exactSum(p.effectiveQrn)).times(Dec.pow(10, p.decimals)).ceil();
  const left = BigInt(needed.toFixed(0)) - credit;
  return left > 0n ? left : 0n;
}

/** An amount in the asset's smallest units as the decimal text a field holds ("255.80868592"). */
export const unitsToText = (units: bigint, decimals: number) => new Dec(units.toString()).div(Dec.pow(10, decimals)).toFixed();

/** Whole QRN of a need in units, rounded up: the figure the next-tier hint names. */
export const wholeQrnOf = (units: bigint, decimals: number) => new Dec(units.toString()).div(Dec.pow(10, decimals)).ceil().toNumber();

/** How much of the room the operator's share leaves is used; none without a minimum share. */
export function capacityUsed(
  info: { min_operator_share_rate?: unknown; operator_shares?: unknown; total_shares?: unknown } | null | undefined,
) {
  const rate = Number(info?.min_operator_share_rate ?? 0);
  if (!rate) return null;
  const total = Number(info?.total_shares ?? 0);
  const fraction = total > 0 ? Number(info?.operator_shares ?? 0) / total : 0;
  return {
    used: fraction === 0 ? 0 : Math.min(1, rate / 100 / fraction),
    atMinimum: Math.floor(fraction * 100 * 100) / 100 <= rate,
  };
}

/** What is left of a cooldown that started at `entryMs`. */
export const cooldownLeftMs = (entryMs: number, cooldownMs: number, nowMs: number) => Math.max(0, entryMs + cooldownMs - nowMs);

/** A span as days, hours and minutes ("50m", "1h 5m", "2d 3h"). */
export function formatDuration(ms: number): string {
  const minutes = Math.ceil(ms / 60_000);
  const d = Math.floor(minutes / 1_440);
  const h = Math.floor((minutes % 1_440) / 60);
  const m = minutes % 60;
  return [d && `${d}d`, h && `${h}h`, (m || (!d && !h)) && `${m}m`].filter(Boolean).join(' ');
}

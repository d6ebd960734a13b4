// What an account's pool shares are worth, and how many it may mint or burn.
import type { ExchangeRecord } from '../../core/store/types';

export type { PoolInfo, PoolShare } from '../../core/store/types';
import type { PoolInfo, PoolShare } from '../../core/store/types';

export {
  MAX_OPERATOR_FEE_PERCENT,
  MIN_OPERATOR_SHARE_PERCENT,
  MIN_SHARE_PRICE,
  computeMaxBurnShares,
  computeMaxMintShares,
  computePoolSharePrice,
  operatorBurnLimit,
} from '../../trading/pools/shareLimits';

const shareOf = (shares: readonly PoolShare[] | null | undefined, pool: number) =>
  (shares ?? []).find((s) => s.public_pool_index === pool);

export const getPoolPrincipal = (shares: readonly PoolShare[] | null | undefined, pool: number): number | null =>
  shareOf(shares, pool)?.principal_amount ?? null;

export function getPoolShareValue(
  shares: readonly PoolShare[] | null | undefined,
  pool: number,
  poolValue: number,
  totalShares: number,
): number | null {
  const share = shareOf(shares, pool);
  return share ? (share.shares_amount / totalShares) * poolValue : null;
}

export function getPoolReturns(
  shares: readonly PoolShare[] | null | undefined,
  pool: number,
  poolValue: number,
  totalShares: number,
): number | null {
  const share = shareOf(shares, pool);
  const value = getPoolShareValue(shares, pool, poolValue, totalShares);
  return share && value !== null ? value - share.principal_amount : null;
}

export function computePoolUserStats(
  shares: readonly PoolShare[] | null | undefined,
  pool: number,
  poolValue: number,
  totalShares: number,
) {
  return {
    yourDeposits: getPoolPrincipal(shares, pool),
    yourReturns: getPoolReturns(shares, pool, poolValue, totalShares),
    yourEquity: getPoolShareValue(shares, pool, poolValue, totalShares),
  };
}

const REWARDS_BY_DAY: Record<string, number> = {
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

/** The staking reward of today's UTC date, per year. */
export function getDailyRewardsAnnualized(now: Date = new Date()): number {
  const day = now.toISOString().slice(0, 10);
  const perDay = REWARDS_BY_DAY[day] ?? (day < '2026-04-27' ? 27_400 : 13_700);
  return perDay * 365;
}

export const shareRecords = (shares: readonly ExchangeRecord[] | null | undefined) => (shares ?? []) as PoolShare[];

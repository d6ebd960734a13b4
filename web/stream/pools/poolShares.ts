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

export { getDailyRewardsAnnualized } from '../../trading/pools/poolForms';

export const shareRecords = (shares: readonly ExchangeRecord[] | null | undefined) => (shares ?? []) as PoolShare[];

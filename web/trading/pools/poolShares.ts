// What an account's share of a pool is worth: its principal, value and returns.

/** A pool share entry as the stream's `shares` and the pool lists' `account_share` carry it. */
export interface ShareEntry {
  public_pool_index: number;
  shares_amount: number;
  principal_amount: number;
}

/** The operator's own holding in a pool, from the pool account's record: its shares, at no principal. */
export function operatorShare(pool: { index: number; pool_info?: { operator_shares: number } | null }): ShareEntry | null {
  const shares = pool.pool_info?.operator_shares;
  return shares ? { public_pool_index: pool.index, shares_amount: shares, principal_amount: 0 } : null;
}

const shareOf = (shares: readonly ShareEntry[] | null | undefined, pool: number) =>
  (shares ?? []).find((s) => s.public_pool_index === pool);

export const getPoolPrincipal = (shares: readonly ShareEntry[] | null | undefined, pool: number): number | null =>
  shareOf(shares, pool)?.principal_amount ?? null;

export function getPoolShareValue(
  shares: readonly ShareEntry[] | null | undefined,
  pool: number,
  poolValue: number,
  totalShares: number,
): number | null {
  const share = shareOf(shares, pool);
  return share ? (share.shares_amount / totalShares) * poolValue : null;
}

export function getPoolReturns(
  shares: readonly ShareEntry[] | null | undefined,
  pool: number,
  poolValue: number,
  totalShares: number,
): number | null {
  const share = shareOf(shares, pool);
  const value = getPoolShareValue(shares, pool, poolValue, totalShares);
  return share && value !== null ? value - share.principal_amount : null;
}

export function computePoolUserStats(
  shares: readonly ShareEntry[] | null | undefined,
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

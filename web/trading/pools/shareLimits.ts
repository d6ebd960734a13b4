// How many shares an account may mint or burn, and the price it does so at.
import { Dec } from '../decimal';
import { AccountType } from '../orderModel/accountEnums';

export const MAX_OPERATOR_FEE_PERCENT = 30;
export const MIN_OPERATOR_SHARE_PERCENT = 5;
export const MIN_SHARE_PRICE = 0.000001;

/** The pool terms the limits read (numbers or decimal texts, as records carry them). */
export interface PoolTerms {
  status?: unknown;
  min_operator_share_rate?: unknown;
  total_shares?: unknown;
  operator_shares?: unknown;
}

/** Equity per share; a pool without shares prices them at the smallest unit. */
export function computePoolSharePrice(perpsEquity: number | null | undefined, totalShares: number | null | undefined) {
  if (perpsEquity === null || perpsEquity === undefined || totalShares === null || totalShares === undefined) return null;
  return totalShares === 0 ? MIN_SHARE_PRICE : perpsEquity / totalShares;
}

/**
 * What an operator may burn and still hold at least its minimum share r % of the pool:
 * (operator - b) / (total - b) >= r / 100 gives b <= (100 * operator - r * total) / (100 - r).
 * Worked in decimals so that exact quotients are not floored one too low; never below 0
 * (an operator already under its minimum may burn nothing) nor above what it owns.
 */
export function operatorBurnLimit(poolInfo: PoolTerms): number {
  const rate = new Dec(String(poolInfo.min_operator_share_rate ?? 0));
  const total = new Dec(String(poolInfo.total_shares ?? 0));
  const operator = new Dec(String(poolInfo.operator_shares ?? 0));
  if (!operator.isFinite() || operator.lte(0)) return 0;
  // At 100 % the operator must own the whole pool; then all of it may go.
  if (rate.gte(100)) return operator.gte(total) ? operator.floor().toNumber() : 0;
  const limit = operator.times(100).minus(rate.times(total)).div(new Dec(100).minus(rate)).floor();
  return Dec.max(0, Dec.min(limit, operator.floor())).toNumber();
}

/** The operator may burn only down to its minimum share. */
export function computeMaxBurnShares(args: {
  sharePrice: number | null;
  poolInfo: PoolTerms | null | undefined;
  ownShares: number;
  isOperator: boolean;
}): number {
  const { sharePrice, poolInfo, ownShares, isOperator } = args;
  if (sharePrice === null || !poolInfo) return 0;
  if (isOperator && poolInfo.status !== 1) return operatorBurnLimit(poolInfo);
  return ownShares;
}

export function computeMaxMintShares(args: {
  sharePrice: number | null;
  poolInfo: PoolTerms | null | undefined;
  isOperator: boolean;
  availableCollateral: number | null;
  maxQlpAmount: number | null | undefined;
  principal: number | null;
  poolAccountType: number | null | undefined;
}): number {
  const { sharePrice, poolInfo, isOperator, availableCollateral, maxQlpAmount, principal, poolAccountType } = args;
  if (!sharePrice || !poolInfo || availableCollateral === null || maxQlpAmount === null || maxQlpAmount === undefined) return 0;
  if (isOperator) return Math.floor(availableCollateral / sharePrice);
  const limits = [availableCollateral / sharePrice];
  if (poolAccountType === AccountType.QuorlinPublic) limits.push(Math.max(0, maxQlpAmount - (principal ?? 0)) / sharePrice);
  const s = Number(poolInfo.min_operator_share_rate ?? 0) / 100;
  if (s !== 0) limits.push(Number(poolInfo.operator_shares ?? 0) / s - Number(poolInfo.total_shares ?? 0));
  return Math.max(0, Math.floor(Math.min(...limits)));
}

// How many shares an account may mint or burn, and the price it does so at.
import { Dec } from '../decimal';
import { AccountType } from '../orderModel/accountEnums';

export const MAX_OPERATOR_FEE_PERCENT = 30;
export const MIN_OPERATOR_SHARE_PERCENT = 5;
const MIN_SHARE_PRICE = 0.000001;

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

/**
 * What a non-operator may mint and keep the operator at its minimum share r % of the pool:
 * operator / (total + m) >= r / 100 gives m <= (100 * operator - r * total) / r. Shares are
 * whole and the rate has at most hundredths of a percent, so this is exact in decimals, where
 * a binary operator / (r / 100) lands just under a whole count and floors one share short.
 * None (no cap) without a minimum share.
 */
function operatorShareMintCap(poolInfo: PoolTerms): Dec | null {
  const rate = new Dec(String(poolInfo.min_operator_share_rate ?? 0));
  if (!rate.isFinite() || rate.lte(0)) return null;
  const total = new Dec(String(poolInfo.total_shares ?? 0));
  const operator = new Dec(String(poolInfo.operator_shares ?? 0));
  return operator.times(100).minus(rate.times(total)).div(rate);
}

/** Shares a sum of USDC buys at a price, in decimals: 0.3 USDC at 0.1 is 3 shares, not 2.99... */
const sharesFor = (usdc: number, price: number) => new Dec(String(usdc)).div(new Dec(String(price)));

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
  if (isOperator) return Dec.max(0, sharesFor(availableCollateral, sharePrice).floor()).toNumber();
  const limits = [sharesFor(availableCollateral, sharePrice)];
  if (poolAccountType === AccountType.QuorlinPublic) limits.push(sharesFor(Math.max(0, maxQlpAmount - (principal ?? 0)), sharePrice));
  const cap = operatorShareMintCap(poolInfo);
  if (cap) limits.push(cap);
  return Dec.max(0, Dec.min(...limits).floor()).toNumber();
}

import { describe, expect, it } from 'vitest';
import { AccountType } from '../orderModel/accountEnums';
import { computeMaxBurnShares, computeMaxMintShares } from './shareLimits';
import { computePoolUserStats } from './poolShares';
import { getDailyRewardsAnnualized } from './poolForms';

const share = { public_pool_index: 7, shares_amount: 10, principal_amount: 400 };

describe('pool shares', () => {
  it('values a share of the pool and its returns', () => {
    expect(computePoolUserStats([share], 7, 5_000, 100)).toEqual({ yourDeposits: 400, yourReturns: 100, yourEquity: 500 });
    expect(computePoolUserStats([share], 8, 5_000, 100)).toEqual({ yourDeposits: null, yourReturns: null, yourEquity: null });
  });

  it('limits an operator’s burn to its minimum share', () => {
    const poolInfo = { status: 0, min_operator_share_rate: 10, total_shares: 100, operator_shares: 30 };
    expect(computeMaxBurnShares({ sharePrice: 1, poolInfo, ownShares: 30, isOperator: true })).toBe(22);
    expect(computeMaxBurnShares({ sharePrice: 1, poolInfo: { ...poolInfo, status: 1 }, ownShares: 30, isOperator: true })).toBe(30);
    expect(computeMaxBurnShares({ sharePrice: null, poolInfo, ownShares: 30, isOperator: false })).toBe(0);
  });

  // rate %, total shares, operator shares -> the most the operator may burn
  it.each([
    ['at its minimum already', 10, 100, 10, 0],
    ['below its minimum', 50, 100, 10, 0],
    ['owning the whole pool at 100 %', 100, 40, 40, 40],
    ['owning part of the pool at 100 %', 100, 100, 60, 0],
    ['no minimum', 0, 100, 30, 30],
    ['an exact quotient that floating point floors one low', 1, 103, 4, 3],
    ['a usual case', 20, 1_000, 500, 375],
    ['no operator shares', 10, 100, 0, 0],
  ])('operator burn limit %s', (_, rate, total, operator, expected) => {
    const poolInfo = { status: 0, min_operator_share_rate: rate, total_shares: total, operator_shares: operator };
    expect(computeMaxBurnShares({ sharePrice: 1, poolInfo, ownShares: operator, isOperator: true })).toBe(expected);
  });

  it.each([
    ['bound by the operator share', { availableCollateral: 1_000, maxQlpAmount: 1e9 }, 50],
    ['without max_qlp_amount', { availableCollateral: 1_000, maxQlpAmount: undefined }, 0],
    ['the operator by collateral', { availableCollateral: 1_001, maxQlpAmount: 0, isOperator: true }, 500],
    [
      'a QLP pool by the account room',
      { availableCollateral: 1_000, maxQlpAmount: 100, principal: 40, poolAccountType: AccountType.QuorlinPublic },
      30,
    ],
  ])('mint limit %s', (_, over, expected) => {
    const poolInfo = { min_operator_share_rate: 10, total_shares: 150, operator_shares: 20 };
    expect(
      computeMaxMintShares({
        sharePrice: 2,
        poolInfo,
        isOperator: false,
        principal: null,
        poolAccountType: AccountType.Public,
        ...over,
      } as never),
    ).toBe(expected);
  });

  it('annualises the day’s staking reward', () => {
    expect(getDailyRewardsAnnualized(new Date('2026-05-01T12:00:00Z'))).toBe(7_500_750);
    expect(getDailyRewardsAnnualized(new Date('2026-01-01T00:00:00Z'))).toBe(27_400 * 365);
    expect(getDailyRewardsAnnualized(new Date('2027-01-01T00:00:00Z'))).toBe(13_700 * 365);
  });
});

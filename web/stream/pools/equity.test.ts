import { describe, expect, it } from 'vitest';
import { computePoolEquities, isVipEligible, type VipFacts } from './equity';

describe('account equity from records', () => {
  const stakingPool = { account_index: 50, total_shares: 100, total_spot_value: 2_000, assets: [{ asset_id: 2, balance: '1000' }] };

  it('adds perpetual, spot, staking and pending-unstake equity', () => {
    const account = {
      index: 7,
      total_asset_value: 300,
      assets: [{ asset_id: 3, balance: 50, margin_balance: 0 }],
      shares: [{ public_pool_index: 50, shares_amount: 10, principal_amount: 1 }, { public_pool_index: 99, shares_amount: 5, principal_amount: 1 }],
      pending_unlocks: [{ amount: '4' }],
    };
    const out = computePoolEquities([account], [stakingPool], { 2: 0.5, 3: 1 });
    expect(out[7]).toEqual({
      perpsEquity: 300,
      spotEquity: 50,
      stakingAmount: 100,
      stakingEquity: 200,
      pendingUnstakedEquity: 2,
      poolEquity: 0,
      totalEquity: 552,
    });
  });

  it('is empty while the staking pools load', () => {
    expect(computePoolEquities([{ index: 1 }], undefined, {})).toEqual({});
  });
});

describe('VIP eligibility', () => {
  const base: VipFacts = {
    tier: 'standard',
    tierLastUpdate: null,
    weeklyVolume: 0,
    stakedAmount: 0,
    totalEquity: 0,
    referredVolume: 0,
    createdAt: null,
    address: '0xabc',
    nowSeconds: 1_800_000_000,
  };
  it.each([
    ['nothing', {}, false],
    ['a week-old premium tier with volume', { tier: 'premium', tierLastUpdate: 1_800_000_000 - 604_800, weeklyVolume: 1_000_000 }, true],
    ['a premium tier newer than a week', { tier: 'premium', tierLastUpdate: 1_800_000_000 - 100, weeklyVolume: 2_000_000 }, false],
    ['15,000 staked', { stakedAmount: 15_000 }, true],
    ['100,000 equity', { totalEquity: 100_000 }, true],
    ['an account from before May 2025', { createdAt: 1_746_057_599 }, true],
  ])('%s', (_, over, expected) => {
    expect(isVipEligible({ ...base, ...over })).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { isVipEligible, type VipFacts } from './vipEligibility';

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
    allowList: ['0x0FF'],
    nowSeconds: 1_800_000_000,
  };
  it.each([
    ['nothing', {}, false],
    ['a week-old premium tier with volume', { tier: 'premium', tierLastUpdate: 1_800_000_000 - 604_800, weeklyVolume: 1_000_000 }, true],
    ['a premium tier newer than a week', { tier: 'premium', tierLastUpdate: 1_800_000_000 - 100, weeklyVolume: 2_000_000 }, false],
    ['15,000 staked', { stakedAmount: 15_000 }, true],
    ['100,000 equity', { totalEquity: 100_000 }, true],
    ['an account from before May 2025', { createdAt: 1_746_057_599 }, true],
    ['an address on the allow list, in any case', { address: '0x0ff' }, true],
  ])('%s', (_, over, expected) => {
    expect(isVipEligible({ ...base, ...over })).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { computeAccountEquities } from './accountEquity';

describe('account equity from records', () => {
  const stakingPool = { account_index: 50, total_shares: 100, total_spot_value: 2_000, assets: [{ asset_id: 2, balance: '1000' }] };

  it('adds perpetual, spot, staking and pending-unstake equity', () => {
    const account = {
      index: 7,
      total_asset_value: 300,
      assets: [{ asset_id: 3, balance: 50, margin_balance: 0 }],
      shares: [
        { public_pool_index: 50, shares_amount: 10, principal_amount: 1 },
        { public_pool_index: 99, shares_amount: 5, principal_amount: 1 },
      ],
      pending_unlocks: [{ amount: '4' }],
    };
    const out = computeAccountEquities([account], [stakingPool], { 2: 0.5, 3: 1 });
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

  it('reads the decimal texts of REST asset balances as numbers', () => {
    const account = {
      index: 8,
      total_asset_value: '0',
      assets: [
        { asset_id: 3, balance: '50.000000', locked_balance: '0.000000', margin_balance: '20.000000' },
        { asset_id: 2, balance: '10.000000', locked_balance: '0.000000', margin_balance: '4.000000' },
      ],
    };
    const out = computeAccountEquities([account], [stakingPool], { 2: 0.5, 3: 1 });
    expect(out[8].spotEquity).toBe(57);
    expect(out[8].totalEquity).toBe(57);
  });

  it('is empty while the staking pools load', () => {
    expect(computeAccountEquities([{ index: 1 }], undefined, {})).toEqual({});
  });
});

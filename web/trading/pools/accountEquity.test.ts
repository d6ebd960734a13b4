import { describe, expect, it } from 'vitest';
import { convertModel } from '../../api/models';
import { computeAccountEquities } from './accountEquity';

// Records as the exchange sends them, through the model converter as every answer is.
const account = (json: object) => convertModel('Account', { positions: [], assets: [], shares: [], ...json });
const pool = (json: object) => convertModel('PublicPool', { assets: [], ...json });

describe('account equity from records', () => {
  const stakingPool = pool({ account_index: 50, total_shares: 100, total_spot_value: '2000', assets: [{ asset_id: 2, balance: '1000' }] });

  it('adds perpetual, spot, staking and pending-unstake equity', () => {
    const record = account({
      index: 7,
      total_asset_value: '300',
      assets: [{ asset_id: 3, balance: '50', margin_balance: '0' }],
      shares: [
        { public_pool_index: 50, shares_amount: 10, principal_amount: '1' },
        { public_pool_index: 99, shares_amount: 5, principal_amount: '1' },
      ],
      pending_unlocks: [{ amount: '4' }],
    });
    const out = computeAccountEquities([record], [stakingPool], { 2: 0.5, 3: 1 });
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

  // Texts added to texts joined into "50.00000010.000000..." and gave NaN for any asset but USDC.
  it('sums the balances of every asset, not only USDC', () => {
    const record = account({
      index: 8,
      total_asset_value: '0',
      assets: [
        { asset_id: 3, balance: '50.000000', locked_balance: '0.000000', margin_balance: '20.000000' },
        { asset_id: 2, balance: '10.000000', locked_balance: '0.000000', margin_balance: '4.000000' },
      ],
    });
    const out = computeAccountEquities([record], [stakingPool], { 2: 0.5, 3: 1 });
    expect(out[8].spotEquity).toBe(57);
    expect(out[8].totalEquity).toBe(57);
  });

  it('is empty while the staking pools load', () => {
    expect(computeAccountEquities([account({ index: 1 })], undefined, {})).toEqual({});
  });
});

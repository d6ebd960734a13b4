import { describe, expect, it } from 'vitest';
import type { Account } from '../../../api/models';
import { assetRows, namesUsdcSide } from './AccountAssetsTable';

const assets = { 3: { asset_id: 3, symbol: 'USDC', decimals: 6 }, 1: { asset_id: 1, symbol: 'ETH', decimals: 4 } };

describe('asset rows', () => {
  it('puts the perpetual collateral first, orders by asset id and never shows a negative available balance', () => {
    const answer = {
      3: { asset_id: 3, balance: 5, locked_balance: 7 },
      1: { asset_id: 1, balance: 2, locked_balance: 0.5 },
      9: { asset_id: 9, balance: 1 },
    };
    expect(
      assetRows(answer, assets, { total_asset_value: 120.5 } as Account).map((r) => [
        r.asset.symbol,
        r.balance,
        r.locked,
        r.available,
        r.perps,
      ]),
    ).toEqual([
      ['USDC', 120.5, undefined, undefined, true],
      ['ETH', 2, 0.5, 1.5, undefined],
      ['USDC', 5, 7, 0, undefined],
    ]);
  });

  it('has no collateral row without the account record', () => {
    expect(assetRows({}, assets, undefined)).toEqual([]);
  });

  it('names the side of USDC whenever both USDC rows are listed, a unified account included', () => {
    const both = assetRows({ 3: { asset_id: 3, balance: 0 } }, assets, { total_asset_value: 10 } as Account);
    const collateralOnly = assetRows({ 1: { asset_id: 1, balance: 2 } }, assets, { total_asset_value: 10 } as Account);
    expect([
      namesUsdcSide(both, true),
      namesUsdcSide(both, false),
      namesUsdcSide(collateralOnly, true),
      namesUsdcSide(collateralOnly, false),
    ]).toEqual([true, true, false, true]);
  });
});

import { describe, expect, it } from 'vitest';
import { convertModel } from '../../api/models';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { operatorShare } from '../../trading/pools/poolShares';
import { sortPublicPoolRows, toPublicPoolRow, type PoolRowContext, type PublicPoolRow } from './publicPoolRows';

describe('public pool rows', () => {
  const row = (publicPoolIndex: number, priority: number, tvl: number | undefined, name = 'p') =>
    ({ publicPoolIndex, priority, tvl, name, userStats: {} }) as unknown as PublicPoolRow;

  it('sorts by priority, then the column, with missing values last either way', () => {
    const rows = [row(1, 2, 5), row(2, 2, undefined), row(3, 0, 1), row(4, 2, 9)];
    expect(sortPublicPoolRows(rows, { id: 'tvl', desc: true }).map((r) => r.publicPoolIndex)).toEqual([3, 4, 1, 2]);
    expect(sortPublicPoolRows(rows, { id: 'tvl', desc: false }).map((r) => r.publicPoolIndex)).toEqual([3, 1, 4, 2]);
  });
});

describe('public pool row figures', () => {
  // A pool the wallet runs: the list entry has no operator shares, the pool's account record does.
  const entry = convertModel('PublicPool', {
    account_index: 40,
    account_type: AccountType.Public,
    total_asset_value: '5000',
    total_shares: 100,
    assets: [],
  });
  const poolAccount = convertModel('Account', {
    index: 40,
    account_type: AccountType.Public,
    positions: [],
    assets: [],
    shares: [],
    pool_info: { operator_shares: 20, total_shares: 100, daily_returns: [], share_prices: [], strategies: [] },
  });
  const share = operatorShare(poolAccount)!;
  const ctx = (over: Partial<PoolRowContext>): PoolRowContext => ({
    t: ((k: string) => k) as never,
    l1Address: '0x1',
    currentAccount: 1,
    currentIsMain: true,
    nowSeconds: 0,
    operatorShares: new Map([[40, share]]),
    ...over,
  });

  it.each([
    ['the main account sees its operator shares at no principal', {}, { yourDeposits: 0, yourReturns: 1000, yourEquity: 1000 }],
    ['a sub-account does not', { currentIsMain: false }, { yourDeposits: null, yourReturns: null, yourEquity: null }],
    ['nor a pool the wallet does not run', { operatorShares: new Map() }, { yourDeposits: null, yourReturns: null, yourEquity: null }],
  ])('%s', (_, over, stats) => {
    expect(toPublicPoolRow(entry, ctx(over)).userStats).toEqual(stats);
  });

  it('counts the pool’s own share record before the operator shares', () => {
    const held = {
      ...entry,
      account_share: { public_pool_index: 40, shares_amount: 10, principal_amount: 400, entry_usdc: 400, entry_timestamp: 0 },
    };
    expect(toPublicPoolRow(held, ctx({})).userStats).toEqual({ yourDeposits: 400, yourReturns: 100, yourEquity: 500 });
  });
});

import { describe, expect, it } from 'vitest';
import { convertModel } from '../../api/models';
import { ResponseError } from '../../api/runtime/errors';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { userTierFromLimits } from './accountQueries';
import { fastBridgeLimits, isGeoRestricted } from './bridgeQueries';
import { searchPools, selectListedPools, type PoolEntry } from './poolQueries';
import { nextReferralCursor } from './referralQueries';

const b64 = (v: unknown) => btoa(JSON.stringify(v));

describe('polled query shaping', () => {
  it.each([
    ['refused with 20558', () => Promise.reject(new ResponseError(new Response('{"code":20558}', { status: 403 }))), true],
    ['refused with another code', () => Promise.reject(new ResponseError(new Response('{"code":1}', { status: 403 }))), false],
    ['a network failure', () => Promise.reject(new TypeError('fetch failed')), false],
    ['allowed', () => Promise.resolve({}), false],
  ])('region check %s → restricted %s', async (_, check, restricted) => {
    expect(await isGeoRestricted(check)).toBe(restricted);
  });

  it.each([
    [b64({ index: -1, index2: -1 }), undefined],
    [b64({ index: 5, index2: -1 }), b64({ index: 5, index2: -1 })],
    ['%%%', undefined],
    [undefined, undefined],
  ])('referral cursor %s', (cursor, next) => {
    expect(nextReferralCursor(cursor)).toBe(next);
  });

  it('derives tier fields, public pools counting as premium', () => {
    expect(userTierFromLimits({ user_tier: 'premium', user_tier_name: 'premium_3' } as never, false)).toMatchObject({
      userTier: 'premium',
      userTierName: 'premium_3',
      userTierLastUpdate: null,
    });
    expect(userTierFromLimits({ user_tier: 'x', user_tier_name: 'gold', user_tier_last_update: 5 } as never, false)).toMatchObject({
      userTier: 'standard',
      userTierName: null,
      userTierLastUpdate: 5,
    });
    expect(userTierFromLimits({ user_tier: 'standard' } as never, true)).toMatchObject({ userTier: 'premium', userTierName: 'premium' });
  });

  it('reads the fast-bridge limits', () => {
    expect(fastBridgeLimits(undefined, true)).toEqual({ minDepositLimit: 5, maxDepositLimit: 1_000_000, depositLimitReached: false });
    expect(fastBridgeLimits(convertModel('FastbridgeInfoResponse', { fast_bridge_limit: '3' }), true, 10)).toEqual({
      minDepositLimit: 10,
      maxDepositLimit: 3,
      depositLimitReached: true,
    });
  });

  it('lists live pools and the account’s own, by principal then value, and searches names', () => {
    const pool = (account_index: number, extra: object) =>
      ({ account_index, status: 0, total_asset_value: 100, total_shares: 1, ...extra }) as never as PoolEntry;
    const pools = [
      pool(1, { total_asset_value: 0.001 }),
      pool(2, { total_asset_value: 50, name: 'Alpha' }),
      pool(3, { total_asset_value: 500 }),
      pool(4, { status: 1, account_share: { principal_amount: 10 } }),
      pool(5, { status: 1, master_account_index: 9 }),
      pool(6, { status: 1 }),
    ];
    expect(selectListedPools(pools, 9).map((p) => p.account_index)).toEqual([4, 3, 5, 2]);
    const t = (k: string) => k;
    expect(
      searchPools([pool(7, { account_type: AccountType.QuorlinPublic }), pool(2, { name: 'Alpha' })], ' QLP ', t).map(
        (p) => p.account_index,
      ),
    ).toEqual([7]);
  });
});

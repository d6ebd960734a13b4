import { computeFeeSavings } from '../../../trading/fees/venues';
import {
  floor2,
  isNewReferral,
  nextReferralCursor,
  otherVolume,
  referralTotals,
  toReferralRow,
  type UserReferral,
} from './referralFigures';

const cursor = (index: number, index2: number) => btoa(JSON.stringify({ index, index2 }));
const referral = (volume: number, tier = '', extra: Partial<UserReferral> = {}): UserReferral => ({
  l1_address: '0x1234567890abcdef',
  used_at: 1,
  tier,
  trade_stats: { volume },
  ...extra,
});

test('a row divides volumes by a million and prices the fees at the standard tier for an empty tier', () => {
  const row = toReferralRow(
    referral(1_000_000_000, '', { trade_stats: { volume: 1_000_000_000, web_volume: 250_000_000, mobile_app_volume: 5 } }),
  );
  expect(row.total_volume).toBe(1000);
  expect(row.web_volume).toBe(250);
  expect(row.mobile_app_volume).toBe(0.000005);
  expect(row.estimated_fees_saved).toBe(computeFeeSavings({ selectedVolume: 1000, userTier: 'standard' }));
  expect(toReferralRow(referral(1_000_000_000, 'premium')).estimated_fees_saved).toBe(
    computeFeeSavings({ selectedVolume: 1000, userTier: 'premium' }),
  );
});

test('header totals add volumes and fees over the whole list; an empty list is all zero', () => {
  const list = [referral(2_000_000), referral(3_000_000, 'premium'), referral(0, '', { trade_stats: undefined })];
  const fees = [2, 3, 0].map((v, i) => computeFeeSavings({ selectedVolume: v, userTier: i === 1 ? 'premium' : 'standard' }) ?? 0);
  expect(referralTotals(list)).toEqual({ volume: 5, feesSaved: fees[0] + fees[1] + fees[2], referred: 3 });
  expect(referralTotals([])).toEqual({ volume: 0, feesSaved: 0, referred: 0 });
});

test.each([
  [100, 20, 30, 40, 10],
  [100, 60, 30, 40, 0],
  [0, 0, 0, 0, 0],
])('Other of total %d with platforms %d, %d, %d is %d', (total, web, browser, app, other) => {
  expect(otherVolume(total, web, browser, app)).toBe(other);
});

test.each([
  [1_772_409_600, true],
  [1_772_409_599, false],
  [1_800_000_000, true],
])('used at %d: new %s', (usedAt, isNew) => expect(isNewReferral(usedAt)).toBe(isNew));

test.each([
  ['both -1 ends the list', cursor(-1, -1), undefined],
  ['a next index goes on', cursor(50, 0), cursor(50, 0)],
  ['only one -1 goes on', cursor(-1, 0), cursor(-1, 0)],
  ['an unreadable cursor ends it', '%%%', undefined],
  ['a cursor without indexes ends it', btoa('{}'), undefined],
  ['no cursor ends it', undefined, undefined],
])('%s', (_name, given, next) => expect(nextReferralCursor(given)).toBe(next));

test.each([
  [0.29, 0.29],
  [1.13, 1.13],
  [8.2, 8.2],
  [1.129, 1.12],
  ['4.35', 4.35],
  [undefined, 0],
])('points %s floor to %s at two decimals', (points, shown) => expect(floor2(points)).toBe(shown));

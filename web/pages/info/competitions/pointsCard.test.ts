import { convertModel } from '../../../api/models';
import { pointsCardRecord, pointsText, referralCount } from './pointsCard';

const t = (key: string) => ({ points: 'Points', last_week: 'Last week' })[key] ?? key;
const points = (json: object) => convertModel('ReferralPointsResponse', { referrals: [], ...json });
const answer = points({
  user_total_points: '120.456',
  user_last_week_points: 7,
  user_total_referral_reward_points: '30',
  user_last_week_referral_reward_points: 2,
});

test.each([
  [false, { totalPoints: 120.456, rank: 0, referralPoints: 30, pointsTitle: 'Quorlin Points' }],
  [true, { totalPoints: 7, rank: 0, referralPoints: 2, pointsTitle: 'Quorlin Points (Last week)' }],
])('weekly %s: the share card carries that board’s figures', (weekly, card) => expect(pointsCardRecord(answer, weekly, t)).toEqual(card));

test('no points, or no answer yet, give no share card', () => {
  expect(pointsCardRecord({ ...answer, user_last_week_points: 0 }, true, t)).toBeNull();
  expect(pointsCardRecord(undefined, false, t)).toBeNull();
});

test.each([
  [120.456, '120.45'],
  [0.29, '0.29'],
  [4.35, '4.35'],
  [0, '-'],
  [undefined, '-'],
])('board points %s show as %s', (v, text) => expect(pointsText(v)).toBe(text));

test('total referrals count the answer’s referral list; no answer yet shows "-"', () => {
  expect(referralCount(points({ referrals: [{ l1_address: '0x1' }, { l1_address: '0x2' }] }))).toBe(2);
  expect(referralCount(answer)).toBe(0);
  expect(referralCount(undefined)).toBe('-');
});

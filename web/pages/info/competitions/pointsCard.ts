import type { ReferralPointsResponse } from '../../../api/models';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';
import type { PointsCardRecord } from '../../../app/shareCard/cardRecords';

/** Points floored to two decimals, "-" for none. */
export const pointsText = (v: number | undefined): string => (v ? floorToFixed(v, 2) : '-');

/** The answer carries no count of its own: the referrals are its list. */
export const referralCount = (points: ReferralPointsResponse | undefined): number | '-' =>
  Array.isArray(points?.referrals) ? points.referrals.length : '-';

/** A points board's figures: the whole run or last week. */
export function boardPoints(points: ReferralPointsResponse | undefined, weekly: boolean) {
  return {
    total: (weekly ? points?.user_last_week_points : points?.user_total_points) ?? 0,
    referral: (weekly ? points?.user_last_week_referral_reward_points : points?.user_total_referral_reward_points) ?? 0,
  };
}

/** The share card of a points board; none without points. The boards load no leaderboard, so the rank is 0. */
export function pointsCardRecord(
  points: ReferralPointsResponse | undefined,
  weekly: boolean,
  t: (key: string) => string,
): PointsCardRecord | null {
  const { total, referral } = boardPoints(points, weekly);
  if (!(total > 0)) return null;
  return {
    totalPoints: total,
    rank: 0,
    referralPoints: referral,
    pointsTitle: `Quorlin ${t('points')}${weekly ? ` (${t('last_week')})` : ''}`,
  };
}

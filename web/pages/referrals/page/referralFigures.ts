// The referrals page's figures: rows, header totals, the volume breakdown and the list's end.
import { computeFeeSavings } from '../../../trading/fees/venues';
import { memberOf } from '../../../core/memberOf';
import { floorToDecimals } from '../../../trading/orderModel/scaledInteger';

interface ReferralTradeStats {
  count?: number;
  volume?: number;
  web_count?: number;
  web_volume?: number;
  mobile_app_count?: number;
  mobile_app_volume?: number;
  mobile_browser_count?: number;
  mobile_browser_volume?: number;
}
export interface UserReferral {
  l1_address: string;
  referral_code?: string;
  used_at: number;
  tier?: string;
  trade_stats?: ReferralTradeStats;
}
export interface ReferralRow {
  l1_address: string;
  used_at: number;
  web_volume: number;
  mobile_browser_volume: number;
  mobile_app_volume: number;
  total_volume: number;
  estimated_fees_saved: number | null;
}

/** Referrals used from this moment on (Unix seconds) are marked new. */
const NEW_REFERRAL_BADGE_START = 1_772_409_600;
export const isNewReferral = (usedAt: number) => usedAt >= NEW_REFERRAL_BADGE_START;

/** Volumes arrive in millionths of a dollar. */
const dollars = (scaled: number | undefined) => (Number(scaled) || 0) / 1e6;

const feesSaved = (r: UserReferral) =>
  computeFeeSavings({ selectedVolume: dollars(r.trade_stats?.volume), userTier: r.tier || 'standard' });

export function toReferralRow(r: UserReferral): ReferralRow {
  const s = r.trade_stats ?? {};
  return {
    l1_address: r.l1_address,
    used_at: r.used_at,
    web_volume: dollars(s.web_volume),
    mobile_browser_volume: dollars(s.mobile_browser_volume),
    mobile_app_volume: dollars(s.mobile_app_volume),
    total_volume: dollars(s.volume),
    estimated_fees_saved: feesSaved(r),
  };
}

export function referralTotals(list: readonly UserReferral[]): { volume: number; feesSaved: number; referred: number } {
  return {
    volume: list.reduce((sum, r) => sum + dollars(r.trade_stats?.volume), 0),
    feesSaved: list.reduce((sum, r) => sum + (feesSaved(r) ?? 0), 0),
    referred: list.length,
  };
}

/** Volume on no known platform; never below 0 when the platforms add up to more. */
export const otherVolume = (total: number, web: number, mobileBrowser: number, mobileApp: number) =>
  Math.max(0, total - (web + mobileBrowser + mobileApp));

/** The cursor of the next page, or none when the answer's cursor says the list ended or cannot be read. */
export function nextReferralCursor(cursor: string | undefined | null): string | undefined {
  if (!cursor) return undefined;
  try {
    const decoded: unknown = JSON.parse(atob(cursor));
    const index = memberOf(decoded, 'index');
    const index2 = memberOf(decoded, 'index2');
    if (typeof index !== 'number' || typeof index2 !== 'number') return undefined;
    return index === -1 && index2 === -1 ? undefined : cursor;
  } catch {
    return undefined;
  }
}

/** Points and percentages show floored to two decimals; exact, so 0.29 stays 0.29 (not 0.28 from 28.999...). */
export const floor2 = (n: number | string | undefined | null) => floorToDecimals(Number(n) || 0, 2);

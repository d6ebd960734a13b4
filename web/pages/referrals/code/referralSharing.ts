// Copying and sharing the referral link, with the point totals the analytics carry.
import { useCallback } from 'react';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { openExternalLink } from '../../../app/desktop';
import { buildShareUrl, useResponsive } from '../../../app/ui';
import { MESSAGING_SHARE_URL, X_POST_INTENT_URL, referralShareText, referralShareTextForX } from '../../../core/constants';
import { copyToClipboard } from '../../../core/clipboard';
import { buildReferralLink } from './referralLink';

export interface ReferralPointTotals {
  userTotalRefPoints: number;
  userWeekRefPoints: number;
}
export type SharePlatform = 'telegram' | 'twitter';

export function useReferralCopy() {
  const handleCopy = useCallback(async (text: string, points?: ReferralPointTotals) => {
    await copyToClipboard(text);
    if (points) analytics.track(ANALYTICS_EVENTS.INVITE_CODE_COPIED, { ...points });
  }, []);
  return { handleCopy };
}

/** The share target's address with the link and text as encoded query parameters. */
export function referralShareAddress(platform: SharePlatform, code: string): string {
  return platform === 'telegram'
    ? buildShareUrl({ targetPlatformUrl: MESSAGING_SHARE_URL, url: buildReferralLink(code), text: referralShareText })
    : buildShareUrl({ targetPlatformUrl: X_POST_INTENT_URL, url: buildReferralLink(code), text: referralShareTextForX });
}

export function useReferralShare() {
  const { isMobile } = useResponsive();
  const handleShare = useCallback(
    (platform: SharePlatform, code: string, points?: ReferralPointTotals) => {
      const address = referralShareAddress(platform, code);
      if (isMobile) window.location.href = address;
      else openExternalLink(address);
      if (points) {
        analytics.track(ANALYTICS_EVENTS.INVITE_CODE_SOCIAL_SHARED, {
          ...points,
          social: platform === 'telegram' ? 'telegram' : 'X / twitter',
        });
      }
    },
    [isMobile],
  );
  return { handleShare };
}

import { APP_BASE_URL } from '../../../tx';

/** The web app's host without its scheme: the link is shown and shared as text. */
const referralHost = (): string => APP_BASE_URL.replace(/^https:\/\//, '');

/** "<host>/?referral=<code>", the code encoded; the bare host without a code. */
export function buildReferralLink(code?: string | null): string {
  return code ? `${referralHost()}/?referral=${encodeURIComponent(code)}` : referralHost();
}

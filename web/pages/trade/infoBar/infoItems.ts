// The information bar's items and the order the user gave them.
import type { Market } from '../../../trading/referenceData/types';

const SPOT_ITEMS = ['price', 'change', 'volumeToken1'];
const PERP_ITEMS = ['markPrice', 'indexPrice', 'change', 'volumeToken1', 'openInterest'];
const FUNDING = 'nextFunding';
const FUNDING_WITH_REBATES = 'nextFundingWithRebates';

function fundingKeyOf(m: Market): string {
  return m.market_type === 'perp' && m.market_config?.funding_fee_discounts_enabled ? FUNDING_WITH_REBATES : FUNDING;
}

/** The stored order kept where it still applies, then the market's new items in their own order. */
export function reconcileInfoItems(market: Market, stored: readonly string[]): string[] {
  const isPerp = market.market_type === 'perp';
  const f = fundingKeyOf(market);
  const g = f === FUNDING ? FUNDING_WITH_REBATES : FUNDING;
  const seen = new Set<string>();
  const l: string[] = [];
  for (const key of stored) {
    const k = key === g ? f : key;
    if (!seen.has(k)) {
      seen.add(k);
      l.push(k);
    }
  }
  const c = isPerp ? [...PERP_ITEMS, f] : [...SPOT_ITEMS];
  const offered = new Set(c);
  return [...l.filter((k) => offered.has(k)), ...c.filter((k) => !seen.has(k))];
}

export const sameList = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((v, i) => v === b[i]);

/** Time left to the next whole hour of server time; the clock drift is local minus server. */
export function getFundingCountdown(clockDriftMs: number, now = Date.now()) {
  const t = now - clockDriftMs;
  const s = 3600 - (Math.floor(t / 1000) % 3600);
  const minutes = Math.floor((s % 3600) / 60);
  const seconds = s % 60;
  return { hours: Math.floor(s / 3600), minutes, seconds, totalSeconds: s };
}

const pad2 = (n: number) => String(n).padStart(2, '0');
export const countdownText = (c: { minutes: number; seconds: number }) => `${pad2(c.minutes)}:${pad2(c.seconds)}`;

/** The rebate a user earns, in percent: a premium share plus a share for staking up to 50,000 QRN. */
export function fundingRateRebatePercent(isPremium: boolean, stakedQrn: number): number {
  return ((isPremium ? 0.06 : 0) + 0.09 * Math.min(1, Math.max(0, stakedQrn) / 50000)) * 100;
}

/** Moves one key onto another's position. */
export function moveKey(list: readonly string[], from: string, to: string): string[] {
  const a = list.indexOf(from);
  const b = list.indexOf(to);
  if (a < 0 || b < 0 || a === b) return [...list];
  const out = [...list];
  out.splice(b, 0, out.splice(a, 1)[0]);
  return out;
}

/** The favourites of active markets, in stored order. */
export function activeFavorites(favorites: readonly number[], metas: Record<string, Pick<Market, 'status'> | undefined>): number[] {
  return favorites.filter((id) => metas[String(id)]?.status === 'active');
}

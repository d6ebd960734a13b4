// A perpetual market's open interest. The exchange's `open_interest` is one side of it (the long
// positions, equal to the short ones) in US dollars; every screen shows both sides.

const usd = (v: unknown): number | null => {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  return typeof n === 'number' && Number.isFinite(n) ? n : null;
};

/** Both sides of the open interest in US dollars; null while the statistics carry none. */
export function twoSidedOpenInterestUsd(stats: { open_interest?: unknown } | null | undefined): number | null {
  const oneSide = usd(stats?.open_interest);
  return oneSide === null ? null : oneSide * 2;
}

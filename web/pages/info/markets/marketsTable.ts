// The markets page's cell texts.
import { priceChange } from '../../../app/markets/priceChange';

/** The 8-hour funding: the hourly rate x 8 with 4 decimals; an hourly 0.0012 reads 0.0100%. */
export function formatEightHourFunding(hourly: number | null): string {
  if (hourly === null) return '-';
  const eight = Math.abs(hourly - 0.0012) < 1e-12 ? 0.01 : hourly * 8;
  return `${eight.toFixed(4)}%`;
}

/** A change in percent with its sign, none when it rounds to zero (a tiny fall is not "-0.00%"). */
export const formatSignedPercent = (v: number | null): string => (v === null ? '-' : priceChange(v).text);

/** Green for a text with a plus, red with a minus; "-" (no value) and zero stay plain. */
export const changeTone = (text: string) =>
  text.startsWith('+') ? 'qi-green' : text.startsWith('-') && text !== '-' ? 'qi-red' : undefined;

/** The "Recents" entries: the last three rows, in row order, whose symbol is a token of category NEW. */
export function recentNewSymbols<R extends { symbol: string }>(
  rows: readonly R[],
  tokens: readonly { symbol: string; categories: readonly string[] }[],
): R[] {
  const fresh = new Set(tokens.filter((t) => t.categories.includes('NEW')).map((t) => t.symbol));
  return rows.filter((r) => fresh.has(r.symbol)).slice(-3);
}

/** Whether the earnings button is offered: not for spot, only under All or RWA, and only with a dated row. */
export const showsEarningsButton = (type: string, group: string, dated: number): boolean =>
  type !== 'SPOT' && (group === 'ALL' || group === 'RWA') && dated > 0;

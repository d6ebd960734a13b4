// How volume and open interest spread over the markets, from the order-book details.
import { twoSidedOpenInterestUsd } from '../referenceData/openInterest';

export interface BookDetail {
  symbol: string;
  status?: string;
  daily_quote_token_volume?: number | string;
  open_interest?: number | string;
}

export interface TreemapEntry {
  name: string;
  value: number;
  percent: number;
  color: string;
  textColor: string;
  border?: string;
}

const BRAND: Record<string, [string, string?]> = {
  BTC: ['#f7931a', '#000000'],
  ETH: ['#627eea'],
  SOL: ['#9945ff'],
  DOGE: ['#c2a633', '#000000'],
  XRP: ['#5a6c7a'],
  AVAX: ['#e84142'],
  LINK: ['#375bd2'],
  ARB: ['#28a0f0', '#000000'],
  OP: ['#ff0420'],
  MATIC: ['#8247e5'],
  ADA: ['#0033ad'],
  DOT: ['#e6007a'],
};

const stripSymbol = (symbol: string) => symbol.replace(/-(PERP|USDT|USD)$/i, '').toUpperCase();

function hslHex(h: number, s: number, l: number): string {
  const a = s * Math.min(l, 1 - l);
  const f = (n: number) => {
    const k = (n + h / 30) % 12;
    const c = l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1));
    return Math.round(c * 255)
      .toString(16)
      .padStart(2, '0');
  };
  return `#${f(0)}${f(8)}${f(4)}`;
}

/** A market's treemap colours: the brand colour of well-known coins, else a hue hashed from the symbol. */
export function marketColor(symbol: string): Pick<TreemapEntry, 'color' | 'textColor' | 'border'> {
  const key = stripSymbol(symbol);
  const brand = BRAND[key];
  if (brand) return { color: brand[0], textColor: brand[1] ?? '#ffffff' };
  let h = 0;
  for (let i = 0; i < key.length; i++) h = key.charCodeAt(i) + (((h << 5) | 0) - h);
  return { color: hslHex(Math.abs(h) % 360, 0.7, 0.45), textColor: '#ffffff', border: 'rgba(255, 255, 255, 0.1)' };
}

const num = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};

/** Active markets by daily volume: the first 11 and "Other" for the rest when it is above 0. */
export function volumeTreemap(details: readonly BookDetail[], otherLabel = 'Other'): TreemapEntry[] {
  const rows = details
    .filter((d) => d.status === 'active')
    .map((d) => ({ name: d.symbol, value: num(d.daily_quote_token_volume) }))
    .sort((a, b) => b.value - a.value);
  const total = rows.reduce((s, r) => s + r.value, 0);
  const pct = (v: number) => (total === 0 ? 0 : (v / total) * 100);
  const out: TreemapEntry[] = rows.slice(0, 11).map((r) => ({ ...r, percent: pct(r.value), ...marketColor(r.name) }));
  const rest = rows.slice(11).reduce((s, r) => s + r.value, 0);
  if (rest > 0) out.push({ name: otherLabel, value: rest, percent: pct(rest), ...marketColor('other') });
  return out;
}

export interface OpenInterestBars {
  bars: { symbol: string; value: number }[];
  total: number;
}

/** Open interest in USD (both sides) of the active markets in `symbols` (all when null), largest first. */
export function topOpenInterest(details: readonly BookDetail[], symbols: readonly string[] | null, shown: number): OpenInterestBars {
  const allowed = symbols ? new Set(symbols) : null;
  const rows = details
    .filter((d) => d.status === 'active' && (!allowed || allowed.has(d.symbol)))
    .map((d) => ({ symbol: d.symbol, value: twoSidedOpenInterestUsd(d) ?? 0 }))
    .sort((a, b) => b.value - a.value);
  return { bars: rows.slice(0, shown), total: rows.reduce((s, r) => s + r.value, 0) };
}

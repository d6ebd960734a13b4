import { CLOSED, FULL_DAY, type Session } from './session';

/** Month 1-12 -> day -> sessions. */
export type SpecialDays = Record<number, Record<number, Session[]>>;

export interface MarketHours {
  marketTimezone: string;
  /** Monday first, in the market's own zone. */
  week: Session[][];
  special: SpecialDays;
}

const ALWAYS_OPEN: Session[] = [{ start: 0, end: FULL_DAY }];

function parseTime(text: string): number {
  return Number(text.slice(0, 2)) * 60 + Number(text.slice(2, 4));
}

function parseDaySpec(text: string): Session[] {
  const s = text.trim();
  if (s === 'C') return [{ ...CLOSED }];
  if (s === 'O') return [{ start: 0, end: FULL_DAY }];
  return s
    .split('&')
    .filter((part) => /^\d{4}-\d{4}$/.test(part.trim()))
    .map((part) => {
      const [a, b] = part.trim().split('-');
      const end = parseTime(b);
      return { start: parseTime(a), end: end === 0 ? FULL_DAY : end };
    });
}

/** "zone;weekly;special" as the exchange writes it, before any shift. */
export function parseMarketHours(text: string): MarketHours {
  if (text.trim() === '') {
    return { marketTimezone: 'UTC', week: Array.from({ length: 7 }, () => ALWAYS_OPEN.map((s) => ({ ...s }))), special: {} };
  }
  const [zone, weekly = '', specials = ''] = text.split(';');
  const days = weekly.split(',');
  const week = Array.from({ length: 7 }, (_, i) => parseDaySpec(days[i] ?? 'C'));
  const special: SpecialDays = {};
  for (const entry of specials.split(',')) {
    const m = /^\s*(\d{2})(\d{2})\/(.+)$/.exec(entry);
    if (!m) continue;
    const month = Number(m[1]);
    const day = Number(m[2]);
    (special[month] ??= {})[day] = parseDaySpec(m[3]);
  }
  return { marketTimezone: zone?.trim() || 'UTC', week, special };
}

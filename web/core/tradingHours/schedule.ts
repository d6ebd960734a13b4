import { parseMarketHours, type MarketHours, type SpecialDays } from './parse';
import { isEmptySession, isFullDay, normalizeSessions, type Session } from './session';
import { shiftHours, userTimezone, zoneShiftMinutes } from './zoneShift';

export interface TradingSchedule {
  marketTimezone: string;
  userTimezone: string;
  daysOfTheWeek: Session[][];
  specialDays: SpecialDays;
}

// The unshifted hours behind each parsed schedule, so that a date can be shown with its
// own zone offset: a session across a daylight-saving change keeps its market time.
interface Source {
  hours: MarketHours;
  userZone: string;
  byShift: Map<string, ReturnType<typeof shiftHours>>;
}
const sourceOf = new WeakMap<Session[][], Source>();

function shiftedFor(source: Source, shift: number, year: number) {
  const key = `${shift}:${year}`;
  let shifted = source.byShift.get(key);
  if (!shifted) {
    shifted = shiftHours(source.hours, shift, year);
    source.byShift.set(key, shifted);
  }
  return shifted;
}

export function parseTradingHours(text: string, at: Date = new Date()): TradingSchedule {
  const hours = parseMarketHours(text);
  const userZone = userTimezone();
  const shifted = shiftHours(hours, zoneShiftMinutes(hours.marketTimezone, userZone, at), at.getFullYear());
  sourceOf.set(shifted.daysOfTheWeek, { hours, userZone, byShift: new Map() });
  return { marketTimezone: hours.marketTimezone, userTimezone: userZone, ...shifted };
}

const addDays = (date: Date, n: number) => new Date(date.getFullYear(), date.getMonth(), date.getDate() + n);
const mondayFirst = (date: Date) => (date.getDay() + 6) % 7;
const specialOf = (special: SpecialDays, date: Date) => special[date.getMonth() + 1]?.[date.getDate()];

/** The sessions of one date in the user's zone, with the zone offset of that date. */
export function getSessionsForDate(date: Date, daysOfTheWeek: Session[][], specialDays: SpecialDays, marketTimezone: string): Session[] {
  const source = sourceOf.get(daysOfTheWeek);
  const shift = zoneShiftMinutes(marketTimezone, source?.userZone ?? userTimezone(), date);
  let week = daysOfTheWeek;
  let special = specialDays;
  if (source) ({ daysOfTheWeek: week, specialDays: special } = shiftedFor(source, shift, date.getFullYear()));

  const w = week[mondayFirst(date)];
  const d = specialOf(special, date);
  if (shift === 0) return d ?? w;

  const f = shift < 0 ? 1440 + shift : shift;
  const P = specialOf(special, addDays(date, -1));
  const N = specialOf(special, addDays(date, 1));

  const laterFromSpecial = !!d?.some((s) => s.end >= f) || !!N?.some((s) => s.start < f);
  const later = (laterFromSpecial ? d : w).filter((s) => s.end >= f).map((s) => ({ start: Math.max(s.start, f), end: s.end }));

  const earlierFromSpecial = !!P?.some((s) => s.end >= f) || !!d?.some((s) => s.start < f);
  const earlier = (earlierFromSpecial ? d : w).filter((s) => s.start < f).map((s) => ({ start: s.start, end: Math.min(s.end, f) }));

  return normalizeSessions([...earlier, ...later].filter((s) => !isEmptySession(s)));
}

export const minutesOfDay = (date: Date) => date.getHours() * 60 + date.getMinutes();

// The closed marker {0, 0} is no session, so a closed day is not open at 00:00.
const contains = (s: Session, m: number) => !isEmptySession(s) && s.start <= m && m <= s.end;

export function isTimeInSessions(time: Date, sessions: readonly Session[]): boolean {
  const m = minutesOfDay(time);
  return sessions.some((s) => contains(s, m));
}

const sessionsOn = (date: Date, schedule: TradingSchedule) =>
  getSessionsForDate(date, schedule.daysOfTheWeek, schedule.specialDays, schedule.marketTimezone);

export function isClosedAllDay(date: Date, schedule: TradingSchedule): boolean {
  return sessionsOn(date, schedule).every(isEmptySession);
}

export function isAlwaysOpen(daysOfTheWeek: Session[][], specialDays: SpecialDays): boolean {
  return daysOfTheWeek.every((day) => day.every(isFullDay)) && Object.values(specialDays).every((days) => Object.keys(days).length === 0);
}

/** The first special date from tomorrow over thirteen months whose sessions pass the test. */
function nextSpecialDate(
  from: Date,
  schedule: TradingSchedule,
  test: (sessions: Session[]) => boolean,
): { date: Date; sessions: Session[] } | undefined {
  const month0 = from.getMonth();
  for (let k = 0; k <= 12; k++) {
    const monthIndex = (month0 + k) % 12;
    const year = from.getFullYear() + Math.floor((month0 + k) / 12);
    const days = Object.keys(schedule.specialDays[monthIndex + 1] ?? {})
      .map(Number)
      .filter((day) => k > 0 || day > from.getDate())
      .sort((a, b) => a - b);
    for (const day of days) {
      const date = new Date(year, monthIndex, day);
      const sessions = sessionsOn(date, schedule);
      if (test(sessions)) return { date, sessions };
    }
  }
  return undefined;
}

export interface CurrentSession extends Session {
  closingDate?: Date;
  openingDate?: Date;
}

export function getCurrentSession(date: Date, isOpen: boolean, sessions: readonly Session[], schedule: TradingSchedule): CurrentSession {
  const m = minutesOfDay(date);
  const today = addDays(date, 0);
  if (isOpen) {
    const current = sessions.find((s) => contains(s, m)) ?? sessions[0];
    if (current.end < 1440) return { start: current.start, end: current.end, closingDate: today };
    const closes = (day: Session[]) => !day.some(isFullDay);
    const closing = (day: Session[]) => (day[0]?.start === 0 ? day[0].end : 0);
    for (let k = 1; k <= 7; k++) {
      const day = addDays(date, k);
      const list = sessionsOn(day, schedule);
      if (closes(list)) return { start: current.start, end: closing(list), closingDate: day };
    }
    const special = nextSpecialDate(date, schedule, closes);
    if (special) return { start: current.start, end: closing(special.sessions), closingDate: special.date };
    return { start: current.start, end: 1440 };
  }
  const firstOpen = (list: readonly Session[]) => list.find((s) => !isEmptySession(s));
  const later = sessions.find((s) => !isEmptySession(s) && s.start > m);
  if (later) return { start: later.start, end: later.end, openingDate: today };
  for (let k = 1; k <= 7; k++) {
    const day = addDays(date, k);
    const open = firstOpen(sessionsOn(day, schedule));
    if (open) return { start: open.start, end: open.end, openingDate: day };
  }
  const special = nextSpecialDate(date, schedule, (list) => !!firstOpen(list));
  if (special) {
    const open = firstOpen(special.sessions)!;
    return { start: open.start, end: open.end, openingDate: special.date };
  }
  return { start: 0, end: 0 };
}

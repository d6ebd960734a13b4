import { getTimezoneOffset } from 'date-fns-tz';
import { FULL_DAY, normalizeSessions, type Session } from './session';
import type { MarketHours, SpecialDays } from './parse';

export function userTimezone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
  } catch {
    return 'UTC';
  }
}

/** Minutes from the market's zone to the user's at one instant (east positive). */
export function zoneShiftMinutes(marketTimezone: string, userZone: string, at: Date): number {
  const offset = (zone: string) => {
    const ms = getTimezoneOffset(zone, at);
    return Number.isNaN(ms) ? 0 : ms / 60000;
  };
  return offset(userZone) - offset(marketTimezone);
}

type Place = (day: -1 | 0 | 1, session: Session) => void;

function placeShifted(session: Session, shift: number, place: Place) {
  const start = session.start + shift;
  const end = session.end + shift;
  if (start >= 0 && end <= FULL_DAY) place(0, { start, end });
  else if (end <= 0) place(-1, { start: start + FULL_DAY, end: end + FULL_DAY });
  else if (start >= FULL_DAY) place(1, { start: start - FULL_DAY, end: end - FULL_DAY });
  else if (start < 0) {
    place(-1, { start: start + FULL_DAY, end: FULL_DAY });
    place(0, { start: 0, end });
  } else {
    place(0, { start, end: FULL_DAY });
    place(1, { start: 0, end: end - FULL_DAY });
  }
}

function shiftWeek(week: Session[][], shift: number): Session[][] {
  const out: Session[][] = week.map(() => []);
  week.forEach((sessions, i) => sessions.forEach((s) => placeShifted(s, shift, (d, moved) => out[(i + d + 7) % 7].push(moved))));
  return out.map(normalizeSessions);
}

function shiftSpecial(special: SpecialDays, shift: number, year: number): SpecialDays {
  const out: SpecialDays = {};
  for (const [month, days] of Object.entries(special)) {
    for (const [day, sessions] of Object.entries(days)) {
      // A date this year does not have (29 February) must not roll over onto 1 March.
      if (new Date(year, Number(month) - 1, Number(day)).getMonth() !== Number(month) - 1) continue;
      for (const s of sessions) {
        placeShifted(s, shift, (d, moved) => {
          const date = new Date(year, Number(month) - 1, Number(day) + d);
          ((out[date.getMonth() + 1] ??= {})[date.getDate()] ??= []).push(moved);
        });
      }
    }
  }
  for (const days of Object.values(out)) for (const day of Object.keys(days)) days[+day] = normalizeSessions(days[+day]);
  return out;
}

export function shiftHours(hours: MarketHours, shift: number, year: number) {
  return { daysOfTheWeek: shiftWeek(hours.week, shift), specialDays: shiftSpecial(hours.special, shift, year) };
}

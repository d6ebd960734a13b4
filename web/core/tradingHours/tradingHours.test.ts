import { afterAll, beforeEach, describe, expect, test } from 'vitest';
import {
  formatSession,
  formatUtcOffset,
  getCurrentSession,
  getSessionsForDate,
  isAlwaysOpen,
  isClosedAllDay,
  isTimeInSessions,
  parseTradingHours,
  type TradingSchedule,
} from './index';

const originalTz = process.env.TZ;
const inZone = (zone: string) => {
  process.env.TZ = zone;
};
afterAll(() => {
  process.env.TZ = originalTz;
});

const on = (schedule: TradingSchedule, date: Date) =>
  getSessionsForDate(date, schedule.daysOfTheWeek, schedule.specialDays, schedule.marketTimezone);

describe('trading hours for a user in UTC', () => {
  beforeEach(() => inZone('UTC'));

  test('the empty text is always open', () => {
    const s = parseTradingHours('');
    expect(isAlwaysOpen(s.daysOfTheWeek, s.specialDays)).toBe(true);
    expect(isTimeInSessions(new Date(2026, 0, 3, 3, 0), on(s, new Date(2026, 0, 3)))).toBe(true);
  });

  test('weekdays open, weekend closed', () => {
    const s = parseTradingHours('UTC;O,O,O,O,O,C,C;');
    expect(isAlwaysOpen(s.daysOfTheWeek, s.specialDays)).toBe(false);
    expect(isClosedAllDay(new Date(2026, 0, 5), s)).toBe(false); // Monday
    expect(isClosedAllDay(new Date(2026, 0, 10), s)).toBe(true); // Saturday
  });

  test.each([
    ['Etc/GMT+4', new Date(2026, 0, 6), [{ start: 810, end: 1200 }]],
    [
      'Etc/GMT-10',
      new Date(2026, 0, 6),
      [
        { start: 0, end: 360 },
        { start: 1410, end: 1440 },
      ],
    ],
  ])('a 09:30-16:00 session in %s', (zone, date, expected) => {
    const s = parseTradingHours(`${zone};0930-1600,0930-1600,0930-1600,0930-1600,0930-1600,C,C;`);
    expect(on(s, date)).toEqual(expected);
  });

  test('a special day closes its date; touching sessions join', () => {
    const s = parseTradingHours('UTC;0900-1200&1200-1500,O,O,O,O,O,O;1225/C');
    expect(on(s, new Date(2028, 11, 25))).toEqual([{ start: 0, end: 0 }]);
    expect(on(s, new Date(2026, 0, 5))).toEqual([{ start: 540, end: 900 }]);
  });

  test('next opening after a closed weekend, and the run to the real close', () => {
    const s = parseTradingHours('UTC;O,O,O,O,0000-1700,C,C;');
    const saturday = new Date(2026, 0, 10, 12, 0);
    const opening = getCurrentSession(saturday, false, on(s, saturday), s);
    expect(opening).toMatchObject({ start: 0, end: 1440 });
    expect(opening.openingDate).toEqual(new Date(2026, 0, 12));
    const monday = new Date(2026, 0, 12, 12, 0);
    const closing = getCurrentSession(monday, true, on(s, monday), s);
    expect(closing).toMatchObject({ start: 0, end: 1020 });
    expect(closing.closingDate).toEqual(new Date(2026, 0, 16));
  });

  test('a closed day is closed at 00:00 too', () => {
    const s = parseTradingHours('UTC;O,O,O,O,0900-1700,C,C;');
    const saturdayMidnight = new Date(2026, 0, 10, 0, 0, 30);
    const sessions = on(s, saturdayMidnight);
    expect(isTimeInSessions(saturdayMidnight, sessions)).toBe(false);
    expect(getCurrentSession(saturdayMidnight, false, sessions, s).openingDate).toEqual(new Date(2026, 0, 12));
  });

  test.each([
    [new Date(2027, 2, 1, 12), [{ start: 0, end: 1440 }]], // no 29 February in 2027: 1 March stays open
    [new Date(2028, 1, 29, 12), [{ start: 0, end: 0 }]],
  ])('a 29 February entry on %s', (date, expected) => {
    const s = parseTradingHours('UTC;O,O,O,O,O,O,O;0229/C', new Date(2027, 0, 4));
    expect(on(s, date)).toEqual(expected);
  });

  test('the next special date in December is found in the following January', () => {
    const s = parseTradingHours('UTC;C,C,C,C,C,C,C;0105/1000-1100');
    const opening = getCurrentSession(new Date(2026, 11, 20, 12), false, [{ start: 0, end: 0 }], s);
    expect(opening.openingDate).toEqual(new Date(2027, 0, 5));
    expect(formatSession(opening, 'UTC')).toBe('10:00 - 11:00 UTC+0');
  });
});

describe('daylight saving: each date uses its own offset', () => {
  const NY = 'America/New_York;0930-1600,0930-1600,0930-1600,0930-1600,0930-1600,C,C;';

  test('a London user sees the US session move when only the US has changed clocks', () => {
    inZone('Europe/London');
    const s = parseTradingHours(NY, new Date(2026, 1, 2));
    expect(on(s, new Date(2026, 1, 3))).toEqual([{ start: 870, end: 1260 }]); // 14:30-21:00 in February
    expect(on(s, new Date(2026, 2, 10))).toEqual([{ start: 810, end: 1200 }]); // 13:30-20:00 after 8 March
  });

  test('a Tokyo user sees the overnight session keep its market hours', () => {
    inZone('Asia/Tokyo');
    const s = parseTradingHours(NY, new Date(2026, 1, 2));
    expect(on(s, new Date(2026, 1, 4))).toEqual([
      { start: 0, end: 360 },
      { start: 1410, end: 1440 },
    ]);
    expect(on(s, new Date(2026, 2, 11))).toEqual([
      { start: 0, end: 300 },
      { start: 1350, end: 1440 },
    ]);
  });

  test('UTC offsets print with minutes only when they have them', () => {
    expect(formatUtcOffset('Asia/Kolkata')).toBe('UTC+5:30');
    expect(formatUtcOffset('Etc/GMT+4')).toBe('UTC-4');
  });
});

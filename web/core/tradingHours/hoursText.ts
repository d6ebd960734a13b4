import { getCurrentSession, getSessionsForDate, isTimeInSessions, type TradingSchedule } from './schedule';
import { formatTimeOfDay, formatUtcOffset } from './sessionText';
import type { Session } from './session';

export interface MarketHoursText {
  timeframesForDate: Session[];
  marketOpen: boolean;
  /** The text key and its values: "market_is_open_until" and the like. */
  key: 'market_is_open' | 'market_is_open_until' | 'market_is_closed' | 'market_is_closed_until';
  values: { closingLabel?: string; openingLabel?: string; time?: string; timezone?: string };
}

const DAY_MS = 86_400_000;
const startOfDay = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();

/** A date within the coming week by its weekday, later ones by day number and month. */
function dayOrDateName(date: Date, now: Date, timeZone?: string): string {
  const days = Math.round((startOfDay(date) - startOfDay(now)) / DAY_MS);
  const options: Intl.DateTimeFormatOptions = days >= 0 && days <= 7 ? { weekday: 'long' } : { day: 'numeric', month: 'long' };
  return new Intl.DateTimeFormat('en-US', { ...options, timeZone }).format(date);
}

/** Today's sessions, whether the market is open at `now`, and the line saying until when. */
export function marketHoursText(now: Date, schedule: TradingSchedule, userZone: string): MarketHoursText {
  const timeframesForDate = getSessionsForDate(now, schedule.daysOfTheWeek, schedule.specialDays, schedule.marketTimezone);
  const marketOpen = isTimeInSessions(now, timeframesForDate);
  const current = getCurrentSession(now, marketOpen, timeframesForDate, schedule);
  const timezone = formatUtcOffset(userZone, now);
  if (marketOpen) {
    if (!current.closingDate) return { timeframesForDate, marketOpen, key: 'market_is_open', values: {} };
    const closingLabel = dayOrDateName(current.closingDate, now);
    return {
      timeframesForDate,
      marketOpen,
      key: 'market_is_open_until',
      values: { closingLabel, time: formatTimeOfDay(current.end), timezone },
    };
  }
  if (!current.openingDate) return { timeframesForDate, marketOpen, key: 'market_is_closed', values: {} };
  const openingLabel = dayOrDateName(current.openingDate, now);
  return {
    timeframesForDate,
    marketOpen,
    key: 'market_is_closed_until',
    values: { openingLabel, time: formatTimeOfDay(current.start), timezone },
  };
}

/** The day bar's segments: a leading gap, then each window and the gap after it, as percentages of the day. */
export function dayBarSegments(sessions: readonly Session[]): { kind: 'open' | 'closed'; widthPercent: number }[] {
  const out: { kind: 'open' | 'closed'; widthPercent: number }[] = [];
  const pct = (minutes: number) => (minutes / 1440) * 100;
  const sorted = [...sessions].sort((a, b) => a.start - b.start);
  if (!sorted.length) return [{ kind: 'closed', widthPercent: 100 }];
  out.push({ kind: 'closed', widthPercent: pct(sorted[0].start) });
  sorted.forEach((s, i) => {
    out.push({ kind: 'open', widthPercent: pct(s.end - s.start) });
    out.push({ kind: 'closed', widthPercent: pct((sorted[i + 1]?.start ?? 1440) - s.end) });
  });
  return out;
}

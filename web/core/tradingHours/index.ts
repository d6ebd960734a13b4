export { normalizeSessions, type Session, FULL_DAY, CLOSED, isEmptySession, isFullDay } from './session';
export { parseDaySpec, type SpecialDays } from './parse';
export {
  parseTradingHours, getSessionsForDate, isTimeInSessions, isClosedAllDay, isAlwaysOpen, getCurrentSession,
  type TradingSchedule, minutesOfDay, type CurrentSession,
} from './schedule';
export { formatTimeOfDay, formatUtcOffset, sessionKey, formatSession, sessionWidthPercent } from './sessionText';
export { marketHoursText, dayOrDateName, dayBarSegments, type MarketHoursText } from './hoursText';

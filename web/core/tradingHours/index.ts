export { type Session } from './session';
export {
  parseTradingHours,
  getSessionsForDate,
  isTimeInSessions,
  isClosedAllDay,
  isAlwaysOpen,
  getCurrentSession,
  type TradingSchedule,
  minutesOfDay,
} from './schedule';
export { formatUtcOffset, formatSession } from './sessionText';
export { marketHoursText, dayBarSegments } from './hoursText';

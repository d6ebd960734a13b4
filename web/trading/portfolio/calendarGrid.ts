// The PnL calendar's month grid: blanks before day 1 up to its UTC weekday, the days, blanks to 42 cells.
export const DAYS_PER_WEEK = 7;
export const CALENDAR_CELLS = DAYS_PER_WEEK * 6;
const DAY_S = 86_400;

/** The first month the calendar offers. */
export const PNL_CALENDAR_START = Date.UTC(2025, 0, 1) / 1000;

/** UTC midnights of the month's days, preceded by the last day of the month before (the baseline). */
export function calendarDays(year: number, month: number): number[] {
  const count = new Date(Date.UTC(year, month + 1, 0)).getUTCDate();
  const first = Date.UTC(year, month, 1) / 1000;
  return [first - DAY_S, ...Array.from({ length: count }, (_, i) => first + i * DAY_S)];
}

export type CalendarCell = { day: number; colStart: number } | null;

/** `daysInMonth`: the baseline day, then the month's UTC midnights (Unix seconds). */
export function calendarCells(daysInMonth: readonly number[]): CalendarCell[] {
  const days = daysInMonth.slice(1);
  if (days.length === 0) return Array.from({ length: CALENDAR_CELLS }, () => null);
  const lead = new Date(days[0] * 1000).getUTCDay();
  const cells: CalendarCell[] = Array.from({ length: lead }, () => null);
  for (const day of days) cells.push({ day, colStart: new Date(day * 1000).getUTCDay() + 1 });
  while (cells.length < CALENDAR_CELLS) cells.push(null);
  return cells;
}

/** Daily amounts from closing-day values: each day's change against the day before (the baseline supplies day 1's). */
export function dailyChanges(valueByDay: Readonly<Record<number, number>>, daysInMonth: readonly number[]): Record<number, number> {
  const out: Record<number, number> = {};
  for (let i = 1; i < daysInMonth.length; i++) {
    const before = valueByDay[daysInMonth[i - 1]];
    const now = valueByDay[daysInMonth[i]];
    if (before !== undefined && now !== undefined) out[daysInMonth[i]] = now - before;
  }
  return out;
}

export const dayOfMonth = (day: number) => new Date(day * 1000).getUTCDate();
const isDayBefore = (a: number, b: number) => a + DAY_S <= b;

/** A pool's daily returns keyed by the UTC midnight of their time (Unix seconds); days outside `daysInMonth` are left out. */
export function dailyReturnsByDay(
  returns: readonly { timestamp: number; daily_return: number }[] | undefined,
  daysInMonth: readonly number[],
): Record<number, number> {
  const wanted = new Set(daysInMonth);
  const out: Record<number, number> = {};
  for (const r of returns ?? []) {
    const { timestamp: at, daily_return: value } = r;
    if (!Number.isFinite(at) || !Number.isFinite(value)) continue;
    const day = at - (((at % DAY_S) + DAY_S) % DAY_S);
    if (wanted.has(day)) out[day] = value;
  }
  return out;
}

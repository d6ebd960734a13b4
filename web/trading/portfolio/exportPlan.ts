// The history export's choices: the date range, the request window, the file name and
// which download addresses the client will fetch.
export type ExportType = 'trade' | 'funding';
export type ExportPreset = 'last_14_days' | 'last_30_days' | 'last_90_days' | 'custom';

const EXPORT_MAX_DAYS: Record<ExportType, number> = { trade: 365, funding: 90 };
const EXPORT_PRESET_DAYS: Record<Exclude<ExportPreset, 'custom'>, number> = {
  last_14_days: 14,
  last_30_days: 30,
  last_90_days: 90,
};
/** Local date: the exchange keeps no history before it. */
export const EXPORT_EARLIEST = () => new Date(2025, 0, 17);
/** The largest file the client saves; a larger answer is refused rather than held in memory. */
export const EXPORT_MAX_BYTES = 50 * 1024 * 1024;
export const EXPORT_POLL_MS = 2_000;
export const EXPORT_GIVE_UP_MS = 300_000;

export const startOfDay = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate());
const endOfDay = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate(), 23, 59, 59, 999);
const addDays = (d: Date, n: number) => new Date(d.getFullYear(), d.getMonth(), d.getDate() + n);

/** Calendar days from one date to another, both included. */
export function daysCovered(from: Date, to: Date): number {
  const a = Date.UTC(from.getFullYear(), from.getMonth(), from.getDate());
  const b = Date.UTC(to.getFullYear(), to.getMonth(), to.getDate());
  return Math.round((b - a) / 86_400_000) + 1;
}

export function presetRange(preset: Exclude<ExportPreset, 'custom'>, today: Date): { from: Date; to: Date } {
  const to = startOfDay(today);
  return { from: addDays(to, -(EXPORT_PRESET_DAYS[preset] - 1)), to };
}

/** A new selection; one over the type's maximum starts again at the clicked day. */
export function nextRange(type: ExportType, from: Date | undefined, to: Date | undefined, clicked: Date): { from?: Date; to?: Date } {
  const f = from && startOfDay(from);
  const t = to && startOfDay(to);
  if (f && t && daysCovered(f, t) > EXPORT_MAX_DAYS[type]) return { from: startOfDay(clicked) };
  return { from: f, to: t };
}

/**
 * A day clicked in the range calendar: the first click starts a range, the second closes it (in either
 * order), a third starts again; clicking the lone start day clears it. A range over the type's maximum
 * starts again at the clicked day.
 */
export function clickDay(type: ExportType, range: { from?: Date; to?: Date }, clicked: Date): { from?: Date; to?: Date } {
  const day = startOfDay(clicked);
  const { from, to } = range;
  if (!from || to) return { from: day };
  if (day.getTime() === startOfDay(from).getTime()) return {};
  const next = day < from ? { from: day, to: startOfDay(from) } : { from: startOfDay(from), to: day };
  return nextRange(type, next.from, next.to, day);
}

/** The day picker's month: six weeks from the Sunday on or before the 1st, outside days included. */
export function monthGrid(month: Date): Date[] {
  const first = new Date(month.getFullYear(), month.getMonth(), 1);
  return Array.from({ length: 42 }, (_, i) => addDays(first, i - first.getDay()));
}

export const startOfMonth = (d: Date) => new Date(d.getFullYear(), d.getMonth(), 1);
export const addMonths = (d: Date, n: number) => new Date(d.getFullYear(), d.getMonth() + n, 1);
/** The months the calendars may show: January 2025 to the current one. */
export function exportMonths(today: Date): Date[] {
  const out: Date[] = [];
  for (let m = startOfMonth(EXPORT_EARLIEST()); m <= today; m = addMonths(m, 1)) out.push(m);
  return out;
}
/** A preset puts the two calendars on the previous and the current month, never before January 2025. */
export function presetMonths(today: Date): [Date, Date] {
  const first = startOfMonth(EXPORT_EARLIEST());
  const current = startOfMonth(today);
  const previous = addMonths(current, -1);
  return previous < first ? [first, addMonths(first, 1)] : [previous, current];
}
/** Days before the earliest and after today cannot be chosen. */
export const dayChoosable = (day: Date, today: Date) => startOfDay(day) >= EXPORT_EARLIEST() && startOfDay(day) <= startOfDay(today);

export function exportWindow(from: Date, to: Date | undefined): { start: number; end: number } {
  return { start: startOfDay(from).getTime(), end: endOfDay(to ?? from).getTime() };
}

/**
 * "quorlin-<type>-export-<time>-UTC.csv", the time being the ISO moment with ":" and "." as "-":
 * Windows refuses ":" in file names, and the name must save alike on every desktop system.
 */
export function exportFileName(type: ExportType, at: Date): string {
  return `quorlin-${type}-export-${at.toISOString().replace(/[:.]/g, '-')}-UTC.csv`;
}

/**
 * The download address the exchange handed back, when the client may fetch it: https anywhere,
 * or the configured exchange origin itself. Anything else (another plain-http host, a file or
 * data address) is refused, as the fetch carries the user's network position.
 */
export function allowedDownloadUrl(dataUrl: unknown, exchangeOrigin: string): URL | null {
  if (typeof dataUrl !== 'string' || dataUrl === '') return null;
  let url: URL;
  try {
    url = new URL(dataUrl, exchangeOrigin);
  } catch {
    return null;
  }
  if (url.username || url.password) return null;
  if (url.protocol === 'https:') return url;
  try {
    return url.origin === new URL(exchangeOrigin).origin ? url : null;
  } catch {
    return null;
  }
}

/** Side filter to the export's side. */
export const exportSide = (side: string) => (side === 'asks' ? 'short' : side === 'bids' ? 'long' : 'all');

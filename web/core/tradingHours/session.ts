/** Minutes from midnight; {0, 0} marks a closed day, {0, 1440} a full one. */
export interface Session {
  start: number;
  end: number;
}
export const FULL_DAY = 1440;
export const CLOSED: Session = { start: 0, end: 0 };

export const isEmptySession = (s: Session) => s.start === s.end;
export const isFullDay = (s: Session) => s.start === 0 && s.end === FULL_DAY;

/** Sorted, touching sessions joined; an empty list reads as closed. Overlaps stay as they are. */
export function normalizeSessions(list: readonly Session[]): Session[] {
  if (list.length === 0) return [{ ...CLOSED }];
  const sorted = [...list].sort((a, b) => a.start - b.start);
  const out: Session[] = [{ ...sorted[0] }];
  for (const s of sorted.slice(1)) {
    const last = out[out.length - 1];
    if (s.start === last.end) last.end = Math.max(last.end, s.end);
    else out.push({ ...s });
  }
  return out;
}

import { getTimezoneOffset } from 'date-fns-tz';
import type { Session } from './session';

const two = (n: number) => String(n).padStart(2, '0');

export function formatTimeOfDay(minutes: number): string {
  return `${two(Math.floor(minutes / 60) % 24)}:${two(minutes % 60)}`;
}

export function formatUtcOffset(zone: string, at: Date = new Date()): string {
  const ms = getTimezoneOffset(zone, at);
  const total = Number.isNaN(ms) ? 0 : Math.round(ms / 60000);
  const abs = Math.abs(total);
  const minutes = abs % 60;
  return `UTC${total < 0 ? '-' : '+'}${Math.floor(abs / 60)}${minutes ? `:${two(minutes)}` : ''}`;
}

/** @public */
export const sessionKey = (s: Session) => `${s.start}-${s.end}`;

export const formatSession = (s: Session, zone: string) =>
  `${formatTimeOfDay(s.start)} - ${formatTimeOfDay(s.end)} ${formatUtcOffset(zone)}`;

/** @public */
export const sessionWidthPercent = (s: Session) => `${((s.end - s.start) / 1440) * 100}%`;

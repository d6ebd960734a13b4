// Dates in the user's chosen order.
// The light formatter: every pattern here uses numeric tokens only, and it leaves out the locale
// tables and the long token set that the full one brings onto the first screen.
import { lightFormat as formatDate } from 'date-fns';
import { useCallback } from 'react';
import { DATE_FORMATS, type DateFormatName } from '../../core/format/dateFormats';
import { useAppStore } from '../../core/store';

type DateOrder = keyof typeof DATE_FORMATS;

/** Numbers below 10^12 are Unix seconds, larger ones milliseconds; texts are parsed. */
function toDate(date: number | string | Date): Date {
  if (date instanceof Date) return date;
  if (typeof date === 'number') return new Date(date < 1e12 ? date * 1000 : date);
  return new Date(date);
}

export function formatInDateOrder(date: number | string | Date, key: DateFormatName, order: string): string {
  const table = DATE_FORMATS[order === 'd/M/yyyy' ? 'd/M/yyyy' : 'M/d/yyyy'];
  const when = toDate(date);
  // A timestamp that is no date (an empty text from the service) shows as no value, not a thrown render.
  if (Number.isNaN(when.getTime())) return '-';
  return formatDate(when, table[key]);
}

export function useDateFormatter() {
  const order = useAppStore((s) => s.preferences.dateFormatting as string);
  return useCallback((date: number | string | Date, key: DateFormatName) => formatInDateOrder(date, key, order), [order]);
}

export const getDatePlaceholder = (order: string) => (order === 'd/M/yyyy' ? 'DD/MM/YYYY' : 'MM/DD/YYYY');

export function startOfUtcDay(date: number | string | Date): number {
  const d = toDate(date);
  return Math.floor(Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate()) / 1000);
}

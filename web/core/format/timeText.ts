import type { TFunction } from 'i18next';
import type { Timeline } from '../preferences/schema';

const part = (n: number, word: string) => (n ? `${n} ${word}${n > 1 ? 's' : ''}` : '');

export function formatDuration(seconds: number | null | undefined): string {
  if (!seconds) return '0m';
  const days = Math.floor(seconds / 86400);
  const hours = Math.floor((seconds % 86400) / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  if (!days && !hours && !minutes) return '<1m';
  return [part(days, 'day'), part(hours, 'hour'), part(minutes, 'minute')].filter(Boolean).join(' ');
}

/** Time left until a future instant, in whole units, cut down. */
export function formatChartTime(instant: number | Date, t: TFunction, now = Date.now()): string | undefined {
  const left = Math.floor(((instant instanceof Date ? instant.getTime() : instant) - now) / 1000);
  if (left <= 0) return undefined;
  const S = (n: number) => t('count_seconds_short', { count: n });
  const M = (n: number) => t('count_minutes_short', { count: n });
  const H = (n: number) => t('count_hours_short', { count: n });
  const D = (n: number) => t('count_days_short', { count: n });
  if (left < 60) return S(left);
  const minutes = Math.floor(left / 60);
  if (minutes < 60) return left % 60 ? `${M(minutes)} ${S(left % 60)}` : M(minutes);
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return minutes % 60 ? `${H(hours)} ${M(minutes % 60)}` : H(hours);
  return D(Math.floor(hours / 24));
}
const ALL_TIME_START = 1736985600;

export function getTimelineStartTime(timeline: Timeline, now = new Date()): number {
  if (timeline === 'all-time') return ALL_TIME_START;
  const start = new Date(now);
  start.setSeconds(0, 0);
  switch (timeline) {
    case '1d':
      start.setDate(start.getDate() - 1);
      break;
    case '1w':
      start.setDate(start.getDate() - 7);
      break;
    case '1m':
      start.setMonth(start.getMonth() - 1);
      break;
    case '3m':
      start.setMonth(start.getMonth() - 3);
      break;
    case '6m':
      start.setMonth(start.getMonth() - 6);
      break;
  }
  return Math.floor(start.getTime() / 1000);
}

export const getTimelineResolution = (timeline: Timeline): '1h' | '1d' => (timeline === '1d' || timeline === '1w' ? '1h' : '1d');

export const getTimelineTitleKey = (timeline: Timeline): string =>
  `pnl_balance_chart_timeline_${timeline === 'all-time' ? 'all_time' : timeline}_title`;

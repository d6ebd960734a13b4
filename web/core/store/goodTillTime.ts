import type { TimeInForceUnit } from './types';

/** 28 days in each unit. */
const GOOD_TILL_TIME_MAX: Readonly<Record<TimeInForceUnit, number>> = { d: 28, h: 672, m: 40320, s: 2419200 };

export function clampGoodTillTime(text: string, unit: TimeInForceUnit): string {
  if (text === '') return '';
  const digits = /^\d+/.exec(text.trim());
  if (!digits) return '';
  return String(Math.min(Number(digits[0]), GOOD_TILL_TIME_MAX[unit]));
}

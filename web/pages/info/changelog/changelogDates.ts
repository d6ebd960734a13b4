import { parse } from 'date-fns';
import { formatInDateOrder } from '../../../stream/shaping/dates';

/** A stored day-first date ("03/06/2026" is 3 June) in the user's date order. */
export const changelogDate = (stored: string, order: string): string =>
  formatInDateOrder(parse(stored, 'd/M/yyyy', new Date(2000, 0, 1)), 'MONTH_DAY_YEAR', order);

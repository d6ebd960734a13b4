// File names of saved cards. The date's slash would make a folder (or an illegal name) on
// desktop systems, so it is written with "-".
import { formatInDateOrder } from '../../../../stream/shaping/dates';

const day = (now: Date, order: string) => formatInDateOrder(now, 'MONTH_DAY', order).replace(/\//g, '-');

export const shareCardFileName = (symbol: string, now: Date, order: string) => `Quorlin_${symbol}_${day(now, order)}.png`;
export const savedFeesFileName = (now: Date, order: string) => `Quorlin_Saved_Fees_${day(now, order)}.png`;

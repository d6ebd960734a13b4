// The colours the candle chart draws with, from the client's one palette.
import { colorTokens } from '../../../app/styles/colorTokens';
import { fromKeys } from '../../../core/fromKeys';

const pick = <K extends keyof typeof colorTokens>(...keys: K[]) => fromKeys(keys, (k) => colorTokens[k].toLowerCase());

export const chartColors = pick(
  'gray-0',
  'gray-3',
  'gray-5',
  'gray-8',
  'gray-9',
  'gray-10',
  'gray-11',
  'green-5',
  'green-7',
  'green-9',
  'red-5',
  'red-7',
  'red-9',
  'blue-7',
);

// The colours the candle chart draws with, from the client's one palette.
import { colorTokens } from '../../../app/styles/colorTokens';

const pick = <K extends keyof typeof colorTokens>(...keys: K[]) =>
  // Object.fromEntries forgets the keys it was given.
  Object.fromEntries(keys.map((k) => [k, colorTokens[k].toLowerCase()])) as { readonly [P in K]: string };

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

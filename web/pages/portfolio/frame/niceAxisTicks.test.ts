import { expect, test } from 'vitest';
import { niceAxisTicks } from './niceAxisTicks';

test.each([
  ['a range of 400 steps by 100', 0, 400, { increment: 100, prettyMin: 0, prettyMax: 400 }],
  ['bounds round outwards', 13, 390, { increment: 100, prettyMin: 0, prettyMax: 400 }],
  ['small values keep six decimals', 0.1234, 0.1634, { increment: 0.01, prettyMin: 0.12, prettyMax: 0.17 }],
  ['negative minimum floors downwards', -250, 150, { increment: 100, prettyMin: -300, prettyMax: 200 }],
  // 202 / 4 = 50.5 lies exactly between the steps 1 and 100.
  ['a tie takes the smaller step', 0, 202, { increment: 1, prettyMin: 0, prettyMax: 202 }],
  ['an empty range', 5, 5, { increment: 0.000001, prettyMin: 5, prettyMax: 5 }],
])('%s', (_, min, max, expected) => {
  expect(niceAxisTicks(min, max)).toEqual(expected);
});

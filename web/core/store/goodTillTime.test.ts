import { expect, test } from 'vitest';
import { clampGoodTillTime } from './goodTillTime';

test.each([
  ['', 'd', ''],
  ['28', 'h', '28'],
  ['999', 'd', '28'],
  ['999', 'h', '672'],
  ['50000', 'm', '40320'],
  ['9999999', 's', '2419200'],
  ['abc', 'd', ''],
  ['12.7', 'd', '12'],
  ['007', 'd', '7'],
] as const)('%j in unit %s clamps to %j', (text, unit, expected) => {
  expect(clampGoodTillTime(text, unit)).toBe(expected);
});

import { expect, test } from 'vitest';
import { subAccountAction } from './subAccountAction';

const base = { isSub: true, totalEquity: 0, isCurrent: false, currentIsPool: false, onTradePage: true };

test.each([
  ['an empty sub-account is funded', {}, 'transfer'],
  ['an empty sub-account while a pool is current is switched to', { currentIsPool: true }, 'switch'],
  ['a sub-account with funds is switched to', { totalEquity: 12 }, 'switch'],
  ['an unknown equity is not taken for empty', { totalEquity: undefined }, 'switch'],
  ['the main account, even empty, is switched to', { isSub: false }, 'switch'],
  ['the current account off the trade page trades', { isSub: false, isCurrent: true, onTradePage: false }, 'trade'],
  ['the current account on the trade page has nothing', { isSub: false, isCurrent: true }, null],
  ['the current empty sub-account is still offered a transfer', { isCurrent: true }, 'transfer'],
] as const)('%s', (_, over, expected) => {
  expect(subAccountAction({ ...base, ...over })).toBe(expected);
});

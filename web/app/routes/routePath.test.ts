import { expect, test } from 'vitest';
import { pathOf } from './routePath';

test.each([
  [['/explorer/logs', '0xabc'], '/explorer/logs/0xabc'],
  [['/explorer/blocks', 12, 'ETH/USDC'], '/explorer/blocks/12/ETH%2FUSDC'],
  [['/explorer/accounts', '../../trade'], '/explorer/accounts/..%2F..%2Ftrade'],
  [['/explorer/accounts', '%2e%2e'], '/explorer/accounts/%252e%252e'],
  [['/explorer/logs', 'a?b#c'], '/explorer/logs/a%3Fb%23c'],
  [['/explorer/blocks', '..'], null],
  [['/explorer/blocks', '.'], null],
  [['/explorer/blocks', ''], null],
  [['/explorer/logs', { hash: 1 }], null],
  [['/explorer/logs', null], null],
  [['/explorer/blocks', Number.NaN], null],
  [['/public-pools', 12, '..'], null],
])('%j gives %s', (args, path) => {
  const [base, ...values] = args as [string, ...unknown[]];
  expect(pathOf(base, ...values)).toBe(path);
  // Whatever the value, the path the browser resolves stays under the base.
  if (path) expect(new URL(path, 'http://localhost').pathname.startsWith(`${base}/`)).toBe(true);
});

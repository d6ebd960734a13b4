import { describe, expect, it } from 'vitest';
import { fromBaseUnits, toBaseUnits } from './amounts';
import { approvalFor, depositRoute } from './depositPlan';

describe('toBaseUnits', () => {
  it.each([
    ['25.5', 6, 25_500_000n],
    ['0.000001', 6, 1n],
    ['0.0000005', 6, 1n], // a half rounds up
    ['0.0000004999', 6, 0n],
    ['1.9999995', 6, 2_000_000n], // the carry runs into the whole part
    ['.5', 6, 500_000n],
    ['7.', 6, 7_000_000n],
    ['0', 6, 0n],
    ['  12  ', 0, 12n],
    // 18 decimals stay exact where a float would drift
    ['123456789.123456789123456789', 18, 123456789123456789123456789n],
    ['9007199254740993', 6, 9007199254740993000000n],
  ])('%s with %i decimals is %s units', (text, decimals, units) => {
    expect(toBaseUnits(text, decimals)).toBe(units);
  });

  it.each(['', '.', '-1', '1e6', '1,5', '0x10', '1.2.3', 'abc', ' '])('refuses %j', (text) => {
    expect(() => toBaseUnits(text, 6)).toThrow(/Not a plain decimal/);
  });
});

describe('fromBaseUnits', () => {
  it.each([
    [25_500_000n, 6, 6, '25.5'],
    [1n, 6, 6, '0.000001'],
    [1_999_999n, 6, 2, '1.99'], // cut, not rounded
    [0n, 6, 6, '0'],
    [123456789123456789123456789n, 18, 8, '123456789.12345678'],
    [5n, 0, 0, '5'],
  ])('%s units with %i decimals cut to %i is %s', (units, decimals, cut, text) => {
    expect(fromBaseUnits(units, decimals, cut)).toBe(text);
  });
});

describe('deposit plan', () => {
  it.each([
    ['USDC', undefined, 0],
    ['USDC', 1, 1],
    ['ETH', undefined, 1],
    ['LINK', undefined, 1],
    ['LINK', 0, 0],
  ])('%s with route %s goes to route %i', (symbol, route, expected) => {
    expect(depositRoute(symbol, route)).toBe(expected);
  });

  it.each([
    ['USDC', 10_000_000n, 10_000_000n, null], // the allowance covers it exactly
    ['USDC', 10_000_000n, 10_000_001n, 10_000_001n], // one unit more: exactly the new amount
    ['USDC', 0n, 5_000_000n, 5_000_000n],
    ['USDC', 2n ** 255n, 5_000_000n, null],
    ['ETH', 0n, 10n ** 18n, null], // the native coin needs no approval
  ])('%s with allowance %s for %s approves %s', (symbol, allowance, amount, approval) => {
    expect(approvalFor(symbol, allowance, amount)).toBe(approval);
  });
});

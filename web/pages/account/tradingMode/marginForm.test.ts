import { describe, expect, it } from 'vitest';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';
import { boundTexts, canConfirm, marginBounds, marginChange, portfolioMarginAfter, type MarginFormInput } from './marginForm';

const base: MarginFormInput = { balance: 10, marginBalance: 2, transferable: 1.5, userCap: 50, globalCap: 2000, totalSupplied: 100 };

describe('margined-amount bounds', () => {
  it.each([
    ['the balance limits', {}, 12],
    ['the user cap limits', { userCap: 5 }, 5],
    ['the global cap left limits', { totalSupplied: 1997 }, 5],
    ['missing statistics leave the whole global cap', { totalSupplied: null, globalCap: 4 }, 6],
    ['nothing left to add keeps the current amount', { userCap: 2 }, 2],
    ['over the cap already still never goes below the current amount', { userCap: 1 }, 2],
  ])('%s', (_what, over, upper) => {
    expect(marginBounds({ ...base, ...over }).upper).toBe(upper);
  });

  it('the lower bound is the margined amount less what may leave', () => {
    expect(marginBounds(base).lower).toBe(0.5);
  });

  it.each([
    ['unchanged', '2', false],
    ['within', '7', true],
    ['above the upper bound', '12.00000001', false],
    ['at the lower bound', '0.5', true],
    ['below the lower bound', '0.4', false],
    ['empty', '', false],
  ])('confirm: %s', (_what, next, ok) => {
    expect(canConfirm(base, next)).toBe(ok);
  });

  // Sums and differences that are not exact in binary (0.1 + 0.7, 0.05 - 0.02): Max and Min stay confirmable.
  it.each([
    ['Max', { balance: 0.7, marginBalance: 0.1, transferable: 0 }, 'upper', 0.8],
    ['Min', { balance: 0, marginBalance: 0.05, transferable: 0.02 }, 'lower', 0.03],
    ['Min', { balance: 0, marginBalance: 0.3, transferable: 0.1 }, 'lower', 0.2],
  ] as const)('%s of %o is %s %s', (_button, over, bound, expected) => {
    const input = { ...base, ...over };
    expect(marginBounds(input)[bound]).toBe(expected);
    expect(canConfirm(input, floorToFixed(marginBounds(input)[bound], 8))).toBe(true);
  });

  // The exchange's balances carry more digits than some assets' decimals: Min rounds the bound up.
  it.each([
    ['a bound with more digits than the asset', { marginBalance: 1.234567, transferable: 0.5, balance: 0 }, 4, '0.7346'],
    ['a bound on the grid', { marginBalance: 2, transferable: 1.5 }, 4, '0.5000'],
    ['everything may leave', { marginBalance: 0.123456, transferable: 0.123456 }, 2, '0.00'],
  ] as const)('Min of %s is the lower bound rounded up, and confirmable', (_what, over, decimals, min) => {
    const input = { ...base, ...over };
    const fills = boundTexts(marginBounds(input), decimals);
    expect(fills.min).toBe(min);
    expect(canConfirm(input, fills.min)).toBe(true);
    expect(canConfirm(input, fills.max)).toBe(true);
  });

  it('more margin is a negative change, less a positive one, exact in decimals', () => {
    expect(marginChange(0.3, '0.4')).toBe(-0.1);
    expect(marginChange(2, '0.5')).toBe(1.5);
    expect(portfolioMarginAfter(1000, -1, 3000, 0.5)).toBe(2500);
    expect(portfolioMarginAfter(1000, -1, null, 0.5)).toBeNull();
  });
});

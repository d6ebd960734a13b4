import { describe, expect, test } from 'vitest';
import { canConfirmAmount, marginPreview, maxFill, removableMargin, toUsdcUnits } from './marginMath';

// 1 long at 100, 10x initial (1000/10,000), 20 of isolated margin.
const long = {
  market_id: 0,
  sign: 1,
  position: 1,
  avg_entry_price: 100,
  initial_margin_fraction: 1000,
  margin_mode: 1,
  allocated_margin: 20,
};

describe('amounts', () => {
  test.each([
    [10, '9.90'],
    [0.015, '0.01'],
    [1234.5678, '1222.22'],
    [0, '0.00'],
    [-3, '0.00'],
  ])('max of %s fills %s', (maximum, text) => expect(maxFill(maximum)).toBe(text));

  test.each([
    ['12.34', 12_340_000],
    ['0.01', 10_000],
    ['5', 5_000_000],
    ['5.', 5_000_000],
  ])('%s USDC is %d units', (text, units) => expect(toUsdcUnits(text)).toBe(units));

  test('confirm takes a positive amount up to the full maximum, not only the 99 % shown', () => {
    expect(canConfirmAmount(maxFill(10), 10)).toBe(true);
    expect(canConfirmAmount('10', 10)).toBe(true);
    expect(canConfirmAmount('10.01', 10)).toBe(false);
    for (const text of ['', '0', '0.00', '.', 'abc']) expect(canConfirmAmount(text, 10)).toBe(false);
  });
});

describe('removable margin', () => {
  test('the surplus over the entry requirement, less any loss; a gain does not count', () => {
    expect(removableMargin(long, 100)).toBe(10);
    expect(removableMargin(long, 120)).toBe(10);
    expect(removableMargin(long, 96)).toBe(6);
  });
  test('0 when the loss exceeds the surplus', () => {
    expect(removableMargin(long, 80)).toBe(0);
  });
});

describe('preview', () => {
  test("adding margin lowers leverage and moves a long's liquidation price down", () => {
    const { before, after } = marginPreview(long, 100, 500, 30, 'add');
    expect(before.margin).toBe(20);
    expect(after.margin).toBe(50);
    expect(before.leverage).toBeCloseTo(5);
    expect(after.leverage).toBeCloseTo(2);
    expect(after.liquidationPrice!).toBeLessThan(before.liquidationPrice!);
    // value 20, requirement 5: 100 + 15 / (0.05 - 1)
    expect(before.liquidationPrice).toBeCloseTo(100 - 15 / 0.95, 6);
  });
  test('taking out more than the value leaves no liquidation price and no leverage', () => {
    const { after } = marginPreview(long, 100, 500, 25, 'subtract');
    expect(after.margin).toBe(-5);
    expect(after.leverage).toBeNull();
    expect(after.liquidationPrice).toBeNull();
  });
  test('without a mark price there is nothing to show', () => {
    expect(marginPreview(long, 0, 500, 0, 'add').before).toMatchObject({ leverage: null, liquidationPrice: null });
  });
});

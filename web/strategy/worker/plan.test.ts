import { buildSlicePlan, slicePriceUnits, toBaseUnits } from './plan';
import type { StrategyConfig } from './types';

const market = { market_id: 0, size_decimals: 0, price_decimals: 2 };
const config = (over: Partial<StrategyConfig>): StrategyConfig => ({
  accountIndex: 1,
  marketId: 0,
  isAsk: 0,
  totalSize: 10,
  sliceCount: 3,
  baseIntervalMs: 30_000,
  intervalJitter: 0,
  sizeJitter: 0,
  reduceOnly: false,
  maxSlippagePct: 3,
  ...over,
});
const amounts = (c: StrategyConfig, seed = 1) => buildSlicePlan(c, market, seed).map((s) => s.baseAmount);

describe('slice plan', () => {
  it.each([
    ['10 in 3', { totalSize: 10 }, [3, 3, 4]],
    ['11 in 3: 4,4,4 then one taken from the last', { totalSize: 11 }, [4, 4, 3]],
    ['more slices than units', { totalSize: 5, sliceCount: 8 }, [1, 1, 1, 1, 1]],
    ['below one unit', { totalSize: 0.4 }, []],
    ['a NaN jitter counts as none', { totalSize: 10, sizeJitter: NaN }, [3, 3, 4]],
  ])('%s', (_, over, expected) => {
    expect(amounts(config(over))).toEqual(expected);
  });

  it('delays: first at once, then the base interval when unjittered', () => {
    expect(buildSlicePlan(config({}), market, 9).map((s) => s.delayMs)).toEqual([0, 30_000, 30_000]);
  });

  it('known answer under seed 42: 1,000 units, 5 slices, jitters 0.3 and 0.4, base 30,000 ms', () => {
    // Checked against an independent implementation of the generator: rounding gives 999, the walk adds one to the last.
    const plan = buildSlicePlan(config({ totalSize: 1000, sliceCount: 5, sizeJitter: 0.3, intervalJitter: 0.4 }), market, 42);
    expect(plan.map((s) => s.baseAmount)).toEqual([206, 188, 235, 214, 157]);
    expect(plan.map((s) => s.delayMs)).toEqual([0, 30_638, 24_557, 32_994, 38_771]);
  });

  it('is deterministic per seed, sums to the total and keeps every slice at least one unit', () => {
    for (const seed of [1, 7, 42, 2 ** 32 - 1]) {
      const c = config({ totalSize: 37, sliceCount: 30, sizeJitter: 1.7, intervalJitter: 0.3 });
      const a = amounts(c, seed);
      expect(a).toEqual(amounts(c, seed));
      expect(a.reduce((x, y) => x + y)).toBe(37);
      expect(Math.min(...a)).toBeGreaterThanOrEqual(1);
    }
  });

  it('a jitter above 1 acts as 1', () => {
    const c = { totalSize: 100, sliceCount: 4 };
    expect(amounts(config({ ...c, sizeJitter: 1.7 }), 5)).toEqual(amounts(config({ ...c, sizeJitter: 1 }), 5));
  });
});

describe('units and slice price', () => {
  it.each([
    [0.29, 2, 29],
    [1.005, 2, 100],
    [0.00015, 4, 1],
  ])('size %s at %s decimals is %s units', (size, decimals, units) => {
    expect(toBaseUnits(size, decimals)).toBe(units);
  });

  it.each([
    [0, 10300],
    [1, 9700],
  ] as const)('isAsk %s at 100.00 with 3%% sends %s', (isAsk, units) => {
    expect(slicePriceUnits(100, isAsk, 3, 2)).toBe(units);
  });

  it('never prices below one unit', () => {
    expect(slicePriceUnits(0.001, 1, 3, 2)).toBe(1);
  });
});

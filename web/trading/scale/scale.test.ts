import {
  buildScaleOrders,
  isScaleValid,
  roundScaleSizes,
  scaleMaxOrderCount,
  scalePriceLadder,
  scaleSizeWeights,
  weightedAveragePrice,
} from './scaleOrders';
import { resolveTpSlPrices, type SlTpInputValue } from './slTpConversion';

describe('scale ladder', () => {
  it.each([
    [100, 110, 3, [100, 105, 110]],
    [100, 110, 1, []],
    [0, 110, 3, []],
  ])('%i to %i in %i rungs', (start, end, count, prices) => {
    expect(scalePriceLadder(start, end, count)).toEqual(prices);
  });

  it.each([
    [3, 1, [1 / 3, 1 / 3, 1 / 3]],
    [2, 3, [0.25, 0.75]],
    [2, 0.005, []],
    [2, 101, []],
  ])('%i weights at skew %s', (count, skew, weights) => {
    const w = scaleSizeWeights(count, skew);
    expect(w).toHaveLength(weights.length);
    w.forEach((x, k) => expect(x).toBeCloseTo(weights[k], 12));
  });

  it('averages by weight and orders rungs by side', () => {
    expect(weightedAveragePrice([100, 110], [0.25, 0.75])).toBe(107.5);
    expect(weightedAveragePrice([100], [1])).toBe(0);
    expect(buildScaleOrders(1, [100, 110], [0.25, 0.75], false).map((r) => r.price)).toEqual([110, 100]);
    expect(buildScaleOrders(1, [110, 100], [0.25, 0.75], true).map((r) => r.price)).toEqual([100, 110]);
  });

  const market = { size_decimals: 2, price_decimals: 2 };
  it('spreads the floored remainder from the second rung on', () => {
    const rungs = buildScaleOrders(1, [100, 105, 110], scaleSizeWeights(3, 1), true);
    expect(roundScaleSizes(rungs, 1, market).map((r) => r.baseAmount)).toEqual([33, 34, 33]);
    expect(roundScaleSizes(rungs, 1, market).map((r) => r.price)).toEqual([10000, 10500, 11000]);
  });

  // Lifted by the added tenth of a unit, rungs can add up to more than the order (0.99 in 10 rungs:
  // ten of 0.099, each scaled to 10): units then come off the last rungs where the rule adds nothing.
  it('never sends more than the order size', () => {
    for (const [total, count, skew] of [
      [1, 3, 1],
      [0.07, 7, 3],
      [12.34, 20, 0.37],
      [5, 30, 100],
      [0.29, 29, 1],
      [0.99, 10, 1],
      [12.34, 13, 1],
    ] as const) {
      const prices = scalePriceLadder(100, 120, count);
      const rungs = buildScaleOrders(total, prices, scaleSizeWeights(count, skew), false);
      const sent = roundScaleSizes(rungs, total, market).reduce((s, r) => s + r.baseAmount, 0);
      expect(sent).toBe(Math.round(total * 100));
    }
    // Sizes that read above the total must be pulled back, never sent.
    const over = [
      { price: 1, size: 0.999999999999999 },
      { price: 2, size: 0.999999999999999 },
    ];
    expect(roundScaleSizes(over, 1.99, market).reduce((s, r) => s + r.baseAmount, 0)).toBe(199);
  });

  it('checks rung minimums and the rung limit', () => {
    const m = { min_base_amount: '0.1', min_quote_amount: '10' };
    expect(isScaleValid([{ price: 100, size: 0.1 }], m)).toBe(true);
    expect(isScaleValid([{ price: 50, size: 0.1 }], m)).toBe(false);
    expect(scaleMaxOrderCount('premium')).toBe(30);
    expect(scaleMaxOrderCount('standard')).toBe(20);
  });
});

describe('take-profit and stop-loss conversion', () => {
  const input = (kind: SlTpInputValue['input'], value: string, isLimit = false): SlTpInputValue => ({
    input: kind,
    value,
    isLimit,
    limitPrice: '94',
  });
  const base = { orderSize: 2, leverage: 10, isShort: false, referencePrice: 100, priceDecimals: 2 };

  it.each([
    [true, input('triggerPrice', '95'), { triggerPrice: '95', amount: '10.00', percentage: '50.00' }],
    [false, input('triggerPrice', '110'), { triggerPrice: '110', amount: '20.00', percentage: '100.00' }],
    [true, input('usd', '10'), { triggerPrice: '95.00', amount: '10', percentage: '50.00' }],
    [true, input('percent', '50'), { triggerPrice: '95.00', amount: '10.00', percentage: '50' }],
    [true, input('usd', '-'), { triggerPrice: '', amount: '-', percentage: '' }],
    [true, input('triggerPrice', ''), { triggerPrice: '', amount: '', percentage: '' }],
  ])('stop-loss %s: %o', (isSL, slTp, expected) => {
    expect(resolveTpSlPrices({ ...base, slTp, isSL })).toEqual({ ...expected, limitPrice: null });
  });

  it('mirrors for a short and carries a limit price', () => {
    expect(resolveTpSlPrices({ ...base, isShort: true, isSL: true, slTp: input('triggerPrice', '105', true) })).toEqual({
      triggerPrice: '105',
      amount: '10.00',
      percentage: '50.00',
      limitPrice: '94',
    });
    expect(resolveTpSlPrices({ ...base, isSL: true, slTp: input(null, '5', true) })).toEqual({
      triggerPrice: '',
      amount: '',
      percentage: '',
      limitPrice: null,
    });
  });
});

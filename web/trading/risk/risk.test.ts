import { computePortfolioRisk, liquidationProbability, normalCdf } from './index';

describe('normal distribution', () => {
  it.each([
    [0, 0.5],
    [1.96, 0.975],
    [-1.645, 0.05],
  ])('cdf(%s) ~ %s', (x, p) => {
    expect(normalCdf(x)).toBeCloseTo(p, 3);
  });

  it('puts a liquidation at the mark at about even odds, none without a price', () => {
    expect(liquidationProbability(1, 100, 100, 0.05, 0)).toBeCloseTo(0.5, 6);
    expect(liquidationProbability(-1, 100, 100, 0.05, 0)).toBeCloseTo(0.5, 6);
    expect(liquidationProbability(1, 100, null, 0.05, 0)).toBe(0);
  });
});

describe('portfolio risk', () => {
  it('is loading with every figure 0 until its inputs exist', () => {
    expect(computePortfolioRisk(null, false, {}, {})).toMatchObject({
      isLoading: true,
      totalLong: 0,
      valueAtRisk: { current: 0, total: 0 },
    });
  });

  it('sums exposure, beta and value at risk', () => {
    // market 50 takes the defaults: volatility 0.05, beta 1.
    const positions = { 50: { market_id: 50, sign: 1, position: 2 }, 0: { market_id: 0, sign: -1, position: 1 } };
    const r = computePortfolioRisk(positions, false, { 50: 100, 0: 100 }, {});
    expect(r).toMatchObject({
      totalLong: 200,
      totalShort: 100,
      netPosition: 100,
      totalLongBeta: 1,
      totalShortBeta: 1.28,
      isLoading: false,
      probabilityOfLiquidation: 0,
    });
    expect(r.netBeta).toBeCloseTo((200 - 128) / 100, 10);
    expect(r.valueAtRisk.total).toBe(300);
    expect(r.valueAtRisk.current).toBeCloseTo(200 * 0.0825 + 100 * 0.036067741286590446 * 1.65, 10);
  });

  it('combines the liquidation odds of independent positions', () => {
    const positions = [
      { market_id: 50, sign: 1, position: 1 },
      { market_id: 51, sign: 1, position: 1 },
    ];
    const r = computePortfolioRisk(positions, false, { 50: 100, 51: 100 }, { 50: 100, 51: 100 });
    expect(r.probabilityOfLiquidation).toBeCloseTo(0.75, 6);
  });
});

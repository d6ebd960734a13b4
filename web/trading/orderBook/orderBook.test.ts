import { OrderKind } from '../orderModel/enums';
import { computeDepthSeries } from './depth';
import { computeMarketMatch, computeMatchInfo, deriveOrderAmounts, walkOrderBook, walkOrderBookByQuote } from './walk';
import {
  computeMarketOrderPrice,
  computeMidPrice,
  computeSpread,
  computeSpreadPercentage,
  isLimitPriceFarFromMark,
  percentDifference,
} from './marketPrice';
import { filterTradesBySize } from './tradeFilter';
import { groupOrderBookLevels } from './grouping';

const market = { size_decimals: 2, price_decimals: 2 };
const asks = [
  { price: 100, size: 1 },
  { price: 101, size: 2 },
];

describe('book walks', () => {
  it('averages the levels taken for a base size', () => {
    expect(walkOrderBook(market, 2, asks)).toMatchObject({ estPrice: 100.5, quoteAmount: '201.00', baseAmount: '2', isFilled: true });
  });

  it('tells a caller when the book cannot fill the size', () => {
    const m = walkOrderBook(market, '5', asks);
    expect(m.baseAmount).toBe('5');
    expect(m.estPrice).toBeCloseTo(100.67, 2);
    expect(m).toMatchObject({ filledBaseAmount: 3, isFilled: false });
    expect(walkOrderBook(market, 1, [])).toMatchObject({ estPrice: 0, quoteAmount: '', isFilled: false });
  });

  it('spends a quote amount in whole size units and stops inside a level', () => {
    const m = walkOrderBookByQuote(market, 150, asks);
    expect(m).toMatchObject({ baseAmount: '1.49', quoteAmount: '150', isFilled: true });
    expect(walkOrderBookByQuote(market, 10_000, asks)).toMatchObject({ baseAmount: '3.00', isFilled: false });
  });

  it('sizes a percentage of the slider maximum', () => {
    const m1 = { size_decimals: 1, price_decimals: 2 };
    expect(computeMarketMatch(m1, 'percentage', 50, asks, 3).baseAmount).toBe('1.5');
    expect(deriveOrderAmounts('percentage', 50, 0, 100, m1)).toMatchObject({ estPrice: 0, baseAmount: '', quoteAmount: '' });
  });

  it('derives the other amount at a fixed price', () => {
    expect(deriveOrderAmounts('base', '2', 0, 100.5, market)).toMatchObject({ baseAmount: '2', quoteAmount: '201.00' });
    expect(deriveOrderAmounts('quote', '100', 0, 30, market)).toMatchObject({ baseAmount: '3.33', quoteAmount: '100' });
    expect(deriveOrderAmounts('base', '', 0, 100, market).quoteAmount).toBe('');
    expect(deriveOrderAmounts('quote', '5', 0, 0, market).baseAmount).toBe('');
  });

  it('prices stop and TWAP kinds at the mid, limits at the limit', () => {
    const base = {
      pinned: 'base' as const,
      value: '1',
      limitPrice: 90,
      midPrice: 95,
      levels: asks,
      market,
      scaleAveragePrice: 80,
      sliderMax: 0,
    };
    expect(computeMatchInfo({ ...base, kind: OrderKind.Limit }).estPrice).toBe(90);
    expect(computeMatchInfo({ ...base, kind: OrderKind.Twap }).estPrice).toBe(95);
    expect(computeMatchInfo({ ...base, kind: OrderKind.Scale }).estPrice).toBe(80);
    expect(computeMatchInfo({ ...base, kind: OrderKind.Market }).estPrice).toBe(100);
  });
});

describe('market order price', () => {
  it('averages the levels within twice the slippage, bounded by one', () => {
    const buyLevels = [
      { price: 100, size: 1 },
      { price: 101.5, size: 1 },
      { price: 103, size: 5 },
    ];
    expect(computeMarketOrderPrice(1, false, buyLevels)).toBeCloseTo(100.75, 10);
    expect(
      computeMarketOrderPrice(1, true, [
        { price: 100, size: 1 },
        { price: 97, size: 10 },
      ]),
    ).toBe(100);
    expect(
      computeMarketOrderPrice(1, false, [
        { price: 100, size: 1 },
        { price: 101.9, size: 100 },
      ]),
    ).toBe(101);
    expect(computeMarketOrderPrice(1, false, [])).toBe(0);
  });

  it('warns on far limit prices and measures slippage', () => {
    expect(isLimitPriceFarFromMark(true, 94, 100, 99)).toBe(true);
    expect(isLimitPriceFarFromMark(false, 106, 100, 101)).toBe(true);
    expect(isLimitPriceFarFromMark(false, 104, 100, 101)).toBe(false);
    expect(percentDifference(101, 100)).toBeCloseTo(1, 10);
    expect(percentDifference(0, 100)).toBe(0);
  });
});

describe('mid and spread', () => {
  it.each([
    [{ asks: [], bids: [] }, 0, 0],
    [{ asks: [{ price: 101, size: 1 }], bids: [] }, 101, 0],
    [{ asks: [{ price: 101, size: 1 }], bids: [{ price: 99, size: 1 }] }, 100, 2],
    [{ asks: [{ price: 98, size: 1 }], bids: [{ price: 99, size: 1 }] }, 98.5, 0],
  ])('book %#', (book, mid, spread) => {
    expect(computeMidPrice(book)).toBe(mid);
    expect(computeSpread(book)).toBe(spread);
  });

  it('gives the spread in percent of the best ask', () => {
    expect(computeSpreadPercentage({ asks: [{ price: 100, size: 1 }], bids: [{ price: 99, size: 1 }] })).toBeCloseTo(1, 10);
  });
});

describe('grouped book', () => {
  it('rounds asks up and bids down to the step', () => {
    const book = {
      asks: [
        { price: 100.01, size: 1 },
        { price: 100.05, size: 2 },
        { price: 100.11, size: 1 },
      ],
      bids: [
        { price: 100.09, size: 1 },
        { price: 99.99, size: 3 },
      ],
    };
    const g = groupOrderBookLevels(book, market, 10, [], 10);
    expect(g.asks.map((r) => [r.price, r.size])).toEqual([
      [100.1, 3],
      [100.2, 1],
    ]);
    expect(g.bids.map((r) => [r.price, r.size])).toEqual([
      [100, 1],
      [99.9, 3],
    ]);
    expect(g.asks.map((r) => r.totalBase)).toEqual([3, 4]);
    expect(g.bids[1].totalPercentageBase).toBe(100);
    expect(g.asks[1].totalPercentageBase).toBe(100);
    expect(g.asks[0].totalPercentageBase).toBe(75);
  });

  it('limits rows, never groups below one step, and attaches the account orders', () => {
    const book = { asks: [1, 2, 3, 4].map((p) => ({ price: p / 100, size: 1 })), bids: [] };
    const orders = [
      { is_ask: true, price: 0.02, remaining_base_amount: 0.5 },
      { is_ask: false, price: 0.02, remaining_base_amount: 9 },
    ];
    const g = groupOrderBookLevels(book, market, 2, orders, 1);
    expect(g.asks).toHaveLength(1);
    expect(g.asks[0]).toMatchObject({ price: 0.02, size: 2, userOrderSize: 0.5, userOrderPrice: 0.01 });
  });

  it('cuts each side at the percentage range', () => {
    const book = {
      asks: [
        { price: 100, size: 1 },
        { price: 104, size: 1 },
        { price: 106, size: 1 },
      ],
      bids: [],
    };
    expect(groupOrderBookLevels(book, market, 1, [], 10, 0.05).asks).toHaveLength(2);
  });
});

describe('depth series', () => {
  it('is empty for an empty book', () => {
    expect(computeDepthSeries({ asks: [], bids: [] }, 0)).toEqual({ prices: [], bidsDepth: [], asksDepth: [], maxDepth: 0 });
  });

  it('aligns both curves around the mid, extended to a common half-width', () => {
    const book = {
      bids: [
        { price: 99, size: 1 },
        { price: 98, size: 2 },
        { price: 50, size: 100 },
      ],
      asks: [
        { price: 101, size: 0.5 },
        { price: 103, size: 1 },
      ],
    };
    const s = computeDepthSeries(book, 100);
    expect(s.prices).toEqual([97, 98, 99, 100, 101, 103]);
    expect(s.bidsDepth).toEqual([3, 3, 1]);
    expect(s.asksDepth).toEqual([null, null, null, null, 0.5, 1.5]);
    expect(s.midPriceIndex).toBe(3);
    expect(s.maxDepth).toBe(3);
  });
});

describe('trade size filter', () => {
  it('keeps trades above the scaled threshold', () => {
    const trades = [{ size: 0.01 }, { size: 0.02 }];
    expect(filterTradesBySize(trades, 2, 1)).toEqual([{ size: 0.02 }]);
  });
});

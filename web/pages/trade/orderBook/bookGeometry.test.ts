import { bidAskShares, freshPrices, groupingLabel, levelsForHeight, spreadIndentCh } from './bookGeometry';

test.each([
  [500, 'all', false, 10],
  [500, 'all', true, 9],
  [500, 'asks', false, 21],
  [500, 'bids', true, 21],
  [40, 'all', true, 1],
  [0, 'asks', false, 1],
] as const)('a %i px box with side %s and ratio bar %s holds %i levels a side', (h, side, ratio, n) => {
  expect(levelsForHeight(h, side, ratio)).toBe(n);
});

test('bid and ask shares round to whole percent and split evenly when both sides are empty', () => {
  expect(bidAskShares(0, 0)).toEqual({ bid: 50, ask: 50 });
  expect(bidAskShares(1, 2)).toEqual({ bid: 33, ask: 67 });
  expect(bidAskShares(5, 0)).toEqual({ bid: 100, ask: 0 });
});

test('grouping labels read the step in en-US digits', () => {
  expect([1, 10, 100, 1000, 10000].map((m) => groupingLabel(m, 2))).toEqual(['0.01', '0.1', '1', '10', '100']);
  expect(groupingLabel(10000, 0)).toBe('10,000');
});

test('spread indent follows digits, grouping zeros and the market-1 quirk', () => {
  // n = 4 ("3000"): 4 + 1 - 1 = 4 -> 2ch
  expect(spreadIndentCh({ grouping: 1, priceDecimals: 2, marketId: 0, bestPrice: 3000.5 })).toBe(2);
  // grouping 100 at 2 decimals: a = 2 = decimals, b = 1 -> (4 - 2 - 1) / 2
  expect(spreadIndentCh({ grouping: 100, priceDecimals: 2, marketId: 0, bestPrice: 3000.5 })).toBe(0.5);
  expect(spreadIndentCh({ grouping: 1, priceDecimals: 2, marketId: 1, bestPrice: 3000.5 })).toBe(1.5);
  expect(spreadIndentCh({ grouping: 10000, priceDecimals: 2, marketId: 1, bestPrice: 5 })).toBe(0);
});

test('only prices new to a list flash, and never on its first rows', () => {
  expect([...freshPrices(null, [1, 2])]).toEqual([]);
  expect([...freshPrices(new Set([1, 2]), [2, 3])]).toEqual([3]);
});

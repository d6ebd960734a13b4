import { compareMissingLast, fundingCellColor, fundingRows, formatFundingCell } from './fundingComparison';
import { formatOpenInterestCap, fundingBounds, liquidationSegments, NO_OI_CAP } from './riskParameters';

describe('funding comparison', () => {
  const rates = [
    { market_id: 1, exchange: 'quorlin', rate: 0.000096 }, // 0.0012 % an hour
    { market_id: 1, exchange: 'binance', rate: 0.000096 },
    { market_id: 2, exchange: 'quorlin', rate: 0.008 },
    { market_id: 3, exchange: 'quorlin', rate: 1 },
  ];

  test('the own 0.0012 an hour shows 0.0100% over 8 hours, the same other rate 0.0096%; unknown markets are dropped', () => {
    const rows = fundingRows(rates, '8h', new Set([1, 2]));
    expect(rows.map((r) => r.marketId)).toEqual([1, 2]);
    expect(formatFundingCell(rows[0].quorlin)).toBe('0.0100%');
    expect(formatFundingCell(rows[0].binance)).toBe('0.0096%');
    expect(rows[0].quorlin_binance).toBe(0);
    expect(fundingCellColor(rows[0].quorlin, false)).toBe('#B4B4B6');
    expect(rows[1].hyperliquid).toBeUndefined();
    expect(rows[1].quorlin_hyperliquid).toBeUndefined();
    expect(fundingRows(rates, 'day', new Set([1]))[0].quorlin).toBeCloseTo(0.0288, 10);
  });

  test.each([
    [undefined, false, '#f3f3f3'],
    [-0.00001, true, '#B4B4B6'], // rounds to 0
    [-0.001, false, '#FF384F'],
    [0, true, '#B4B4B6'],
    [0.0001, true, '#1BD289B4'],
    [0.01, false, '#B4B4B6'],
    [0.0101, false, '#1BD289B4'],
  ])('%s (difference %s) is %s', (v, diff, colour) => expect(fundingCellColor(v, diff)).toBe(colour));

  test('"-" for missing, minus zero as zero, missing sorts last both ways', () => {
    expect(formatFundingCell(undefined)).toBe('-');
    expect(formatFundingCell(-0.00001)).toBe('0.0000%');
    const sorted = (desc: boolean) => [2, undefined, 1].sort((a, b) => compareMissingLast(a, b, desc));
    expect(sorted(false)).toEqual([1, 2, undefined]);
    expect(sorted(true)).toEqual([2, 1, undefined]);
  });
});

describe('risk parameters', () => {
  test.each([
    [NO_OI_CAP, '-'],
    [NO_OI_CAP + 10, '-'],
    [null, '-'],
    [250_000_000_000, '250K'],
    [1_234_567, '1.23'],
  ])('open-interest cap %s shows %s', (cap, text) => expect(formatOpenInterestCap(cap)).toBe(text));

  test('funding bounds are the big clamp over 8', () => {
    expect(fundingBounds('4')).toEqual({ min: '-0.5000%', max: '0.5000%' });
    expect(fundingBounds(undefined)).toEqual({ min: '-', max: '-' });
  });

  test('a 37 % probability fills the first segment and 85 % of the second', () => {
    const s = liquidationSegments(37);
    expect(s[0]).toBe(1);
    expect(s[1]).toBeCloseTo(0.85);
    expect(s.slice(2)).toEqual([0, 0, 0]);
    expect(liquidationSegments(150, 4)).toEqual([1, 1, 1, 1]);
  });
});

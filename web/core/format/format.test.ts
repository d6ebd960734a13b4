import { describe, expect, test, vi } from 'vitest';
import type { TFunction } from 'i18next';
import {
  formatChartTime,
  formatCurrency,
  formatDuration,
  formatMarketPrice,
  formatMarketValue,
  formatPercent,
  formatSize,
  formatTwoSidedUsd,
  getBaseSymbol,
  getQuoteSymbol,
  ordinal,
  sanitizeDecimalText,
  scaleHourlyRate,
  significantDecimals,
  formatLeverage,
  getTimelineStartTime,
  computeTwapSummary,
} from './index';
import { coreConfig } from '../init/coreConfig';
import type { MarketScale } from '../../trading/referenceData/types';

const perp: MarketScale = { market_id: 0, symbol: 'ETH', market_type: 'perp', size_decimals: 4, price_decimals: 2 };
const spot: MarketScale = { market_id: 2048, symbol: 'ETH/USDC', market_type: 'spot', size_decimals: 4, price_decimals: 2 };

describe('number formatters', () => {
  test.each([
    [() => formatCurrency(1.999), '$1.99'],
    [() => formatCurrency(-1.991), '-$2.00'],
    [() => formatCurrency(1234.5, false, 1), '1,234.5'],
    [() => formatPercent(0.12345), '12.34%'],
    [() => formatPercent(0.05), '5%'],
    [() => formatLeverage(12.55), '12.6x'],
    [() => formatMarketPrice('1234.5', perp), '1,234.50'],
    [() => formatMarketPrice(1234.567, perp, 1), '1,234.6'],
    [() => formatSize(0.5, perp), '0.5000'],
    [() => formatSize(0.5, perp, false), '0.5'],
    [() => formatMarketValue(10.019, spot), '10.01 USDC'],
    [() => formatMarketValue(10.019, perp), '$10.01'],
    [() => formatTwoSidedUsd(1500000), '$3.00M'],
    [() => formatTwoSidedUsd(1500000, { oneSided: true, compact: false }), '$1,500,000.00'],
    // Zero never carries a minus sign, also when it is -0 or a tiny negative rounded away.
    [() => formatCurrency(-0), '$0.00'],
    [() => formatCurrency(-0.001), '-$0.01'],
    [() => formatPercent(-0), '0%'],
    [() => formatSize(-0, perp), '0.0000'],
    [() => formatMarketPrice(-0.001, perp), '0.00'],
  ])('%#: %s', (format, expected) => {
    expect(format()).toBe(expected);
  });

  test('a market without valid price decimals shows "-" and is reported', () => {
    const capture = vi.fn(() => '');
    coreConfig.captureException = capture;
    expect(formatMarketPrice(1, { ...perp, price_decimals: NaN })).toBe('-');
    expect(capture).toHaveBeenCalledWith(expect.objectContaining({ message: 'Invalid market price_decimals' }), {
      source: 'formatMarketPrice',
      price_decimals: 'NaN',
      value: '1',
      trimmedDecimals: '0',
      market: 'ETH',
    });
  });

  test('base and quote symbols', () => {
    expect([getBaseSymbol(spot), getQuoteSymbol(spot), getBaseSymbol(perp), getQuoteSymbol(perp)]).toEqual(['ETH', 'USDC', 'ETH', 'USD']);
  });
});

describe('time texts', () => {
  test.each([
    [0, '0m'],
    [59, '<1m'],
    [86400 + 3600 + 60 + 1, '1 day 1 hour 1 minute'],
    [2 * 86400 + 120, '2 days 2 minutes'],
  ])('duration of %i s is %j', (s, text) => expect(formatDuration(s)).toBe(text));

  const t = ((key: string, o: { count: number }) => `${o.count}${key.split('_')[1][0]}`) as unknown as TFunction;
  test.each([
    [-5, undefined],
    [42, '42s'],
    [125, '2m 5s'],
    [3600 + 120, '1h 2m'],
    [3 * 86400 + 5, '3d'],
  ])('time left %i s reads %j', (s, text) => expect(formatChartTime(1_000_000 + s * 1000, t, 1_000_000)).toBe(text));

  test('timeline start drops the seconds of the current minute', () => {
    const now = new Date(Date.UTC(2026, 0, 10, 12, 30, 45));
    expect(getTimelineStartTime('1d', now)).toBe(Date.UTC(2026, 0, 9, 12, 30, 0) / 1000);
    expect(getTimelineStartTime('all-time', now)).toBe(1736985600);
  });
});

describe('small helpers', () => {
  test.each([
    [0.05, 2],
    [0.005, 3],
    [12.0003, 4],
    [7, 2],
  ])('significant decimals of %d is %d', (x, d) => expect(significantDecimals(x)).toBe(d));

  test('funding over eight hours rounds only the default rate, only when asked', () => {
    expect(scaleHourlyRate(0.0012, '8h', true)).toBe(0.01);
    expect(scaleHourlyRate(0.0012, '8h')).toBeCloseTo(0.0096);
    expect(scaleHourlyRate(undefined, 'day')).toBeUndefined();
  });

  test.each([
    [1, '1st'],
    [2, '2nd'],
    [11, '11th'],
    [112, '112th'],
    [23, '23rd'],
  ])('ordinal %i', (n, text) => expect(ordinal(n)).toBe(text));
});

describe('amount sanitiser', () => {
  test.each([
    ['0005,5', 2, '5.5'],
    ['1.234', 2, null],
    ['1234567890123', 2, null],
    ['1234567890123', 0, null],
    ['1.2.3', 2, '12.3'],
    ['1.2.', 2, '1.2'],
    ['.', 2, '0.'],
    ['12a', 2, null],
    ['-5', 2, null],
    ['1.5', 0, null],
    // A comma that may group thousands is refused, never read as a decimal point.
    ['1,234', 4, null],
    ['1,234,567', 4, null],
    ['1,234.5', 4, null],
    ['1,23', 4, '1.23'],
  ] as const)('%j with %i decimals gives %j', (text, decimals, expected) => {
    expect(sanitizeDecimalText(text, decimals)).toBe(expected);
  });

  test('negatives only where allowed', () => {
    expect(sanitizeDecimalText('-007.5', 2, true)).toBe('-7.5');
  });
});

describe('time-weighted order summary', () => {
  test.each([
    // hours, minutes, base amount, size decimals -> slices, shown runtime
    ['', '30', 10, 2, 61, '30m'],
    ['1', '0', 10, 2, 121, '1h0m'],
    ['', '30', 0.05, 2, 5, '2m'],
    ['', '0', 1, 2, 1, '0m'],
    ['', '1', 1, 2, 3, '1m'],
    ['', '0.75', 1, 2, 2, '0m30s'],
  ] as const)('%s h %s min of %d -> %d slices over %s', (h, m, base, decimals, count, runtime) => {
    const summary = computeTwapSummary(h, m, base, decimals);
    expect(summary.orderCount).toBe(count);
    expect(summary.runtimeText).toBe(runtime);
    expect(summary.sizePerSuborder).toBeCloseTo(base / count);
  });
});

import { describe, expect, test } from 'vitest';
import { defaultPreferences } from './defaults';
import { parsePreferences } from './parsePreferences';

const stored = (extra: Record<string, unknown>) => JSON.stringify({ orderDirection: 0, ...extra });

describe('loading stored preferences', () => {
  test.each([
    ['nothing stored', null],
    ['text that is not JSON', '{not json'],
    ['a JSON value that is not an object', '[1,2]'],
    ['an object without a direction', JSON.stringify({ maxSlippage: 3, hidePnl: true })],
    ['an invalid direction', JSON.stringify({ orderDirection: 2, hidePnl: true })],
  ])('%s loads as all defaults', (_, text) => {
    expect(parsePreferences(text)).toEqual(defaultPreferences());
  });

  test.each([
    ['maxSlippage', 25, 10],
    ['maxSlippage', 'abc', 1],
    ['maxSLTPSlippage', -3, -3],
    ['orderBookGroupBy', { '5': 7, '6': 100 }, { '5': 1, '6': 100 }],
    ['orderBookGroupBy', [1, 10], {}],
    ['portfolioDateSelection', { statsTimeline: '2y', chartsTimeline: '3m' }, { statsTimeline: '1m', chartsTimeline: '3m' }],
    ['portfolioDateSelection', 'weekly', { statsTimeline: '1m', chartsTimeline: '1m' }],
    ['favoriteMarkets', [1, 'x'], []],
    ['orderType', 'iceberg', 'market'],
    [
      'tableSortingMarkets',
      [{ id: 'x' }],
      [
        { id: 'favorite', desc: false },
        { id: 'openInterest', desc: true },
      ],
    ],
    ['candlestickResolution', 60, '5'],
  ])('%s stored as %j loads as %j', (key, value, expected) => {
    const loaded = parsePreferences(stored({ [key]: value })) as Record<string, unknown>;
    expect(loaded[key]).toEqual(expected);
    expect(loaded.orderDirection).toBe(0);
  });

  test('valid values are kept and unknown keys dropped', () => {
    const loaded = parsePreferences(stored({ hidePnl: true, candlestickResolution: '60', bogus: 1 }));
    expect(loaded.hidePnl).toBe(true);
    expect(loaded.candlestickResolution).toBe('60');
    expect('bogus' in loaded).toBe(false);
  });
});

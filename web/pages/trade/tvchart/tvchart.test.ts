import { readFileSync } from 'node:fs';
import { colorTokens } from '../../../app/styles/colorTokens';
import type { ChartBar } from '../../../stream/candles/chartBar';
import { alignToResolution } from '../../../trading/candles/barAlign';
import { buildFillMarks, type MarkOrder } from './fillMarks';
import { pickLiveBars } from './liveBars';
import { searchMarkets } from './symbolInfo';
import { barKey, barKeyOfListener, makeTicker, parseTicker } from './ticker';
import type { Market } from '../../../trading/referenceData/types';

test.each([
  ['1-2-BTC', { marketId: 1, priceDecimals: 2, symbol: 'BTC' }],
  ['2048-4-ETH/USDC', { marketId: 2048, priceDecimals: 4, symbol: 'ETH/USDC' }],
  ['BTC', { marketId: 0, priceDecimals: 2, symbol: 'BTC' }],
  ['7-', { marketId: 7, priceDecimals: 2, symbol: '' }],
  ['x-y-SOL', { marketId: 0, priceDecimals: 2, symbol: 'SOL' }],
])('ticker %s reads as %o', (name, parsed) => {
  expect(parseTicker(name)).toEqual(parsed);
});

test('tickers round-trip and listener ids give back their bar key', () => {
  expect(makeTicker(1, 2, 'BTC')).toBe('1-2-BTC');
  expect(parseTicker(makeTicker(3, 6, 'ETH/USDC')).symbol).toBe('ETH/USDC');
  expect(barKeyOfListener(`${makeTicker(1, 2, 'BTC')}_#_60`)).toBe(barKey('BTC', '60'));
  expect(barKeyOfListener(`${makeTicker(9, 4, 'ETH/USDC')}_#_1D_#_3`)).toBe(barKey('ETH/USDC', '1D'));
});

describe('live bars', () => {
  const bar = (time: number, close: number, marketId = 1, resolution = '5m'): ChartBar => ({
    time,
    open: close,
    high: close,
    low: close,
    close,
    volume: 1,
    volumeBase: 1,
    lastTradeId: 0,
    marketId,
    resolution,
  });
  const filter = { marketId: 1, period: '5m' };

  test.each([
    ['same start replaces the last bar', [bar(600, 11)], bar(600, 10), [600]],
    ['later start opens a bar', [bar(900, 12)], bar(600, 10), [900]],
    ['older than the last bar is never passed', [bar(300, 9)], bar(600, 10), []],
    ['another market is ignored', [bar(900, 12, 2)], bar(600, 10), []],
    ['another period is ignored', [bar(900, 12, 1, '1m')], bar(600, 10), []],
    ['no last bar passes everything of the subscription', [bar(300, 9), bar(600, 10)], undefined, [300, 600]],
    ['one flush: an old candle after a newer one is skipped', [bar(900, 12), bar(600, 10)], bar(600, 10), [900]],
    ['a repeat of the last bar is not passed (no redraw)', [bar(600, 10)], bar(600, 10), []],
    ['a repeat within one flush passes once', [bar(900, 12), bar(900, 12)], bar(600, 10), [900]],
  ])('%s', (_, candles, last, times) => {
    expect(pickLiveBars(candles, filter, last).map((b) => b.time)).toEqual(times);
  });
});

describe('fill marks', () => {
  const market = { symbol: 'ETH', isSpot: false, sizeDecimals: 2, priceDecimals: 1 };
  const at = Date.UTC(2026, 11, 18, 10, 7) / 1000; // seconds, inside the 10:00 15-minute bar
  const order = (o: Partial<MarkOrder>): MarkOrder => ({
    type: 'limit',
    is_ask: false,
    filled_base_amount: '1',
    filled_quote_amount: '100',
    updated_at: at,
    ...o,
  });

  test('two sells and one buy in one bar make an S and a B mark on that bar', () => {
    const marks = buildFillMarks(
      [
        order({ is_ask: true, filled_base_amount: '1', filled_quote_amount: '100' }),
        order({ is_ask: true, filled_base_amount: '3', filled_quote_amount: '330', updated_at: at * 1000 + 60_000 }),
        order({}),
      ],
      market,
      '15',
    );
    const barStart = Date.UTC(2026, 11, 18, 10, 0) / 1000;
    expect(marks.map((m) => [m.id, m.time, m.label, m.text])).toEqual([
      [`${barStart}_ask`, barStart, 'S', 'Short 4.00 ETH at avg 107.5 (2 orders)'],
      [`${barStart}_bid`, barStart, 'B', 'Long 1.00 ETH at avg 100.0 (1 order)'],
    ]);
    expect(marks[0].color).toEqual({ background: colorTokens['red-5'], border: colorTokens['red-7'] });
  });

  test('unfilled orders and time-weighted parents make no mark; their children do', () => {
    const marks = buildFillMarks(
      [order({ filled_base_amount: '0' }), order({ type: 'twap' }), order({ type: 'twap-sub' })],
      { ...market, isSpot: true, symbol: 'ETH/USDC' },
      '15',
    );
    expect(marks.map((m) => m.text)).toEqual(['Buy 1.00 ETH at avg 100.0 (1 order)']);
  });
});

describe('one UTC basis for calendar bars, in every time zone', () => {
  const saved = process.env.TZ;
  afterAll(() => {
    process.env.TZ = saved;
  });
  const day = (m: number, d: number, h = 0) => Date.UTC(2026, m - 1, d, h);

  test.each([
    ['UTC', 0],
    ['Asia/Tokyo', -540],
    ['America/New_York', 300],
    ['Pacific/Kiritimati', -840],
  ])('%s', (tz, offset) => {
    process.env.TZ = tz;
    expect(new Date(day(1, 1)).getTimezoneOffset()).toBe(offset);
    // 5 January is in the second three-day step from 1 January, which starts on the 4th
    expect(alignToResolution(day(1, 5, 12), '3D')).toBe(day(1, 4));
    // Sunday 22 March, late evening, belongs to the week from Monday 16 March
    expect(alignToResolution(day(3, 22, 23), '1W')).toBe(day(3, 16));
    expect(alignToResolution(day(3, 31, 23), '1M')).toBe(day(3, 1));
    expect(alignToResolution(day(3, 31, 23) + 59 * 60_000, '60')).toBe(day(3, 31, 23));
    expect(alignToResolution(day(3, 31), 'nope')).toBe(0);
    // A mark of that Sunday lands on the weekly bar the chart draws
    const [mark] = buildFillMarks(
      [{ is_ask: false, filled_base_amount: 1, filled_quote_amount: 1, updated_at: day(3, 22, 23) / 1000 }],
      { symbol: 'ETH', isSpot: false, sizeDecimals: 0, priceDecimals: 0 },
      '1W',
    );
    expect(mark.time * 1000).toBe(day(3, 16));
  });
});

test('symbol search filters by type and by symbol or token name', () => {
  const m = (id: number, symbol: string) => ({ market_id: id, symbol, price_decimals: 2 }) as Market;
  const tokens: Record<string, { name: string; categories: string[] }> = {
    ETH: { name: 'Ether', categories: ['L1'] },
    EUR: { name: 'Euro eth-pegged', categories: ['FX'] },
    XAU: { name: 'Gold', categories: ['COMMODITIES'] },
  };
  const markets = [m(0, 'ETH'), m(1, 'EUR'), m(2, 'XAU')];
  const tokenOf = (x: Market) => tokens[x.symbol];
  const search = (input: string, type: string) => searchMarkets(markets, tokenOf, input, type).map((r) => [r.symbol, r.type]);
  expect(search('eth', 'forex')).toEqual([['EUR', 'crypto']]);
  expect(search('', 'commodity')).toEqual([['XAU', 'commodity']]);
  expect(search('GOLD', '')).toEqual([['XAU', 'commodity']]);
  expect(search('e', 'crypto')).toEqual([
    ['ETH', 'crypto'],
    ['EUR', 'crypto'],
  ]);
});

test('the palette is the page theme: every token equals its theme colour', () => {
  const css = readFileSync(new URL('../../../app/styles/theme.css', import.meta.url), 'utf8');
  for (const [name, hex] of Object.entries(colorTokens)) {
    expect(css.match(new RegExp(`--color-${name}:\\s*(#[0-9a-fA-F]{6})`))?.[1]?.toLowerCase(), name).toBe(hex.toLowerCase());
  }
  expect(colorTokens.black).toBe(colorTokens['gray-12']);
});

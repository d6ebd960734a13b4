import {
  buybackRows,
  buybackTotals,
  last24hBought,
  mergeBuybackHead,
  newestLogTime,
  nextBuybackOffset,
  previousPeriods,
  sumBetween,
  type ExplorerTradeLog,
} from './buybacks';
import { barWidths, costRows, formatDollarCost } from './costComparison';
import { marketColor, topOpenInterest, volumeTreemap } from './marketShares';
import { dailySeries, exchangeTotals, periodOfRange, rangeWindowStart, revenueSeries, tpsPeriodOfRange } from './metricSeries';
import { partnerDaily, partnerTotals } from './partnerStats';
import { formatAxisValue, formatCount, formatTokenAmount, formatTpsAxis } from './statsFormat';

const day = (iso: string) => Date.parse(`${iso}T00:00:00Z`) / 1000;

describe('daily and revenue series', () => {
  test('7 points are labelled by weekday, 8 by month and day, with running sums', () => {
    const seven = Array.from({ length: 7 }, (_, i) => ({ timestamp: day('2026-12-07') + i * 86_400, data: i + 1 }));
    expect(dailySeries([...seven].reverse())).toMatchObject({
      labels: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'],
      cumulative: [1, 3, 6, 10, 15, 21, 28],
    });
    const eight = [...seven, { timestamp: day('2026-12-14'), data: 1 }];
    expect(dailySeries(eight).labels.slice(0, 2)).toEqual(['Dec 7', 'Dec 8']);
  });

  test('revenue waits for all four kinds and counts a day missing in one kind as 0', () => {
    const a = day('2026-12-01');
    const b = day('2026-12-02');
    const partial = { maker_fee: [{ timestamp: a, data: 1 }], taker_fee: [{ timestamp: a, data: 2 }], transfer_fee: [] };
    expect(revenueSeries(partial).labels).toEqual([]);
    expect(exchangeTotals(partial).revenue).toBe(0);
    const all = { ...partial, transfer_fee: [{ timestamp: b, data: 5 }], withdraw_fee: [{ timestamp: a, data: 0.5 }] };
    expect(revenueSeries(all)).toMatchObject({ tradeFees: [3, 0], withdrawFees: [0.5, 0], transferFees: [0, 5], cumulative: [3.5, 8.5] });
    expect(exchangeTotals(all).revenue).toBe(8.5);
  });

  test.each([
    ['1w', 'w', 7],
    ['1m', 'm', 30],
    ['3m', 'q', 90],
    ['1y', 'y', 365],
    ['bogus', 'q', 90],
  ])('range %s asks for %s and windows %i days back from UTC midnight', (range, period, days) => {
    const now = Date.parse('2026-12-18T05:00:00Z');
    expect(periodOfRange(range)).toBe(period);
    expect(rangeWindowStart(range, now)).toBe(Date.parse('2026-12-18T00:00:00Z') - days * 86_400_000);
  });

  test('all has no window; the TPS ranges fall back to the hour', () => {
    expect(rangeWindowStart('all', 0)).toBeNull();
    expect([tpsPeriodOfRange('1h'), tpsPeriodOfRange('24h'), tpsPeriodOfRange('1w'), tpsPeriodOfRange('3m')]).toEqual(['h', 'd', 'w', 'h']);
  });
});

describe('market shares', () => {
  const details = (n: number) =>
    Array.from({ length: n }, (_, i) => ({ symbol: `M${i}`, status: 'active', daily_quote_token_volume: n - i, open_interest: n - i }));

  test('11 markets or fewer have no Other; 13 fold the last two into Other; zero volume is kept', () => {
    const eleven = [...details(10), { symbol: 'ZERO', status: 'active', daily_quote_token_volume: 0 }];
    expect(volumeTreemap(eleven).map((e) => e.name)).not.toContain('Other');
    expect(volumeTreemap(eleven).at(-1)).toMatchObject({ name: 'ZERO', value: 0 });
    const map = volumeTreemap([...details(13), { symbol: 'OFF', status: 'inactive', daily_quote_token_volume: 1e9 }]);
    expect(map).toHaveLength(12);
    expect(map[11]).toMatchObject({ name: 'Other', value: 3 });
    expect(map.reduce((s, e) => s + e.percent, 0)).toBeCloseTo(100);
  });

  test('brand colours after stripping the suffix; other symbols get a stable hashed colour', () => {
    expect(marketColor('btc-perp')).toEqual({ color: '#f7931a', textColor: '#000000' });
    expect(marketColor('ETH-USDT').color).toBe('#627eea');
    const hashed = marketColor('QRN');
    expect(hashed).toEqual(marketColor('QRN'));
    expect(hashed.color).toMatch(/^#[0-9a-f]{6}$/);
    expect(hashed.border).toBe('rgba(255, 255, 255, 0.1)');
  });

  // `open_interest` is one side in US dollars, as the trade page and the markets page read it.
  test('open-interest bars are both sides in USD; the total covers every market of the category, also those not shown', () => {
    const oi = topOpenInterest(details(12), null, 10);
    expect(oi.bars).toHaveLength(10);
    expect(oi.total).toBe(2 * Array.from({ length: 12 }, (_, i) => 12 - i).reduce((s, v) => s + v, 0));
    expect(topOpenInterest(details(12), ['M3'], 5)).toEqual({ bars: [{ symbol: 'M3', value: 18 }], total: 18 });
  });
});

describe('cost comparison', () => {
  test.each([
    [1234.5, '$1.2K'],
    [999.99, '$1000.0'],
    [12.34, '$12.3'],
  ])('%d USD shows %s', (usd, text) => expect(formatDollarCost(usd)).toBe(text));

  test('own exchange first, base fee added, missing size 0 bps and "$0", unknown asset no rows', () => {
    const records = [
      { exchange: 'Binance', market: 'BTC', size_usd: 10_000, avg_slippage: 1 },
      { exchange: 'quorlin', market: 'BTC', size_usd: 10_000, avg_slippage: 0.5 },
      { exchange: 'quorlin', market: 'BTC', size_usd: 100_000, avg_slippage: 2 },
      { exchange: 'hyperliquid', market: 'XAU', size_usd: 10_000, avg_slippage: 1 },
    ];
    const rows = costRows(records, 'BTC');
    expect(rows.map((r) => r.exchange)).toEqual(['Quorlin', 'Binance']);
    expect(rows[1].values[0]).toMatchObject({ bps: 6, dollarCost: '$6.0', color: '#ff9100' });
    expect(rows[0].values[2]).toEqual({ size: '$1M', bps: 0, dollarCost: '$0', color: '#00ff88' });
    expect(costRows(records, 'XAU')[0]).toMatchObject({ exchange: 'Hyperliquid (HIP-3)', baseFee: 9 });
    expect(costRows(records, 'SOL')).toEqual([]);
    expect(barWidths([0, 0])).toEqual([0, 0]);
    expect(barWidths([2, 4])).toEqual([50, 100]);
  });
});

describe('buybacks', () => {
  const now = Date.parse('2026-12-18T12:00:00Z');
  const log = (hash: string, iso: string, market = 2049, size: unknown = 10): ExplorerTradeLog => ({
    hash,
    time: iso,
    pubdata: { trade_pubdata: { market_index: market, price: 0.5, size: size as number } },
  });

  test('rows keep each hash once, only text hashes, the buyback market and finite figures', () => {
    const untold = [12, { h: 1 }, ''].map((hash) => ({ ...log('', '2026-12-18T11:00:00Z'), hash }) as unknown as ExplorerTradeLog);
    const rows = buybackRows([
      [log('a', '2026-12-18T10:00:00Z'), log('b', '2026-12-18T09:00:00Z', 7), ...untold],
      [log('a', '2026-12-18T10:00:00Z'), log('c', '2026-12-18T08:00:00Z', 2049, 'x')],
    ]);
    expect(rows).toEqual([{ hash: 'a', timeMs: Date.parse('2026-12-18T10:00:00Z'), price: 0.5, size: 10, usdValue: 5 }]);
  });

  test("today's amount comes from rows and earlier days from the metric; a point stamped today is left out", () => {
    const qrn = [
      { timestamp: day('2026-12-17'), data: 100 },
      { timestamp: day('2026-12-18'), data: 999 },
    ];
    const rows = buybackRows([[log('a', '2026-12-18T01:00:00Z'), log('b', '2026-12-17T23:00:00Z')]]);
    const totals = buybackTotals(qrn, [], rows, now);
    expect(totals.bought).toBe(110);
    expect(totals.percentOfSupply).toBeCloseTo(0.000011);
    expect(last24hBought(rows, now)).toBe(20);
  });

  test.each([
    ['2026-01-15T00:00:00Z', '2025-12-01', '2026-01-01', '2025-10-01', '2026-01-01'],
    ['2026-05-20T00:00:00Z', '2026-04-01', '2026-05-01', '2026-01-01', '2026-04-01'],
  ])('at %s last month is [%s, %s) and last quarter [%s, %s)', (at, m0, m1, q0, q1) => {
    const p = previousPeriods(Date.parse(at));
    const utc = (d: string) => Date.parse(`${d}T00:00:00Z`);
    expect(p).toEqual({ month: [utc(m0), utc(m1)], quarter: [utc(q0), utc(q1)] });
    expect(
      sumBetween(
        [
          { timestamp: day(m0), data: 1 },
          { timestamp: day(m1), data: 5 },
        ],
        p.month,
      ),
    ).toBe(1);
  });

  test('a short page ends the paging; a full one continues at the distinct count; 30 pages stop', () => {
    const page = (n: number, from = 0) => Array.from({ length: n }, (_, i) => log(`h${from + i}`, '2026-12-18T00:00:00Z'));
    expect(nextBuybackOffset([page(99)])).toBeUndefined();
    expect(nextBuybackOffset([page(100), page(100, 50)])).toBe(150);
    expect(nextBuybackOffset(Array.from({ length: 30 }, (_, i) => page(100, i * 100)))).toBeUndefined();
  });

  test('the polled head adds only unseen hashes before the first page and keeps later pages', () => {
    const first = [log('b', '2026-12-18T10:00:00Z'), log('a', '2026-12-18T09:00:00Z')];
    const second = [log('z', '2026-12-17T09:00:00Z')];
    const head = [log('d', '2026-12-18T11:30:00Z'), log('c', '2026-12-18T11:00:00Z'), log('b', '2026-12-18T10:00:00Z')];
    const merged = mergeBuybackHead([first, second], head);
    expect(merged.map((p) => p.map((l) => l.hash))).toEqual([['d', 'c', 'b', 'a'], ['z']]);
    expect(mergeBuybackHead(merged, head)).toEqual(merged);
    expect(newestLogTime(head)).toBe(Date.parse('2026-12-18T11:30:00Z'));
    expect(newestLogTime([])).toBe(-Infinity);
  });
});

describe('partners and number texts', () => {
  test('"All Partners" adds clients; a failed partner counts empty; daily sums per date cut to the range', () => {
    expect(
      partnerTotals([
        { total_volume: '10.5', total_fees_earned: '1', total_trades: 2, unique_clients: 3 },
        undefined,
        { unique_clients: 3, total_volume: 'x' },
      ]),
    ).toEqual({ volume: 10.5, fees: 1, trades: 2, clients: 6 });
    const days = Array.from({ length: 9 }, (_, i) => ({ date: `2026-12-0${i + 1}`, total_volume: '1', total_fees_earned: 'nan' }));
    const d = partnerDaily([days, [{ date: '2026-12-09', total_volume: 2 }]], '1w');
    expect(d.labels).toHaveLength(7);
    expect(d.labels[0]).toBe('Dec 3');
    expect(d.volume.at(-1)).toBe(3);
    expect(d.cumulativeVolume.at(-1)).toBe(9);
    expect(d.fees.every((f) => f === 0)).toBe(true);
  });

  test.each([
    [formatTokenAmount(1_234_567), '1.23M QRN'],
    [formatTokenAmount(1_999.999, true), '1.99K QRN'],
    [formatTokenAmount(1_130, true), '1.13K QRN'],
    [formatTokenAmount(12), '12.00 QRN'],
    [formatCount(1_500), '1.50K'],
    [formatCount(42), '42'],
    [formatAxisValue(2_500_000_000), '2.5B'],
    [formatAxisValue(1_500), '2K'],
    [formatTpsAxis(0.005), '0.005'],
    [formatTpsAxis(1500), '1.5K'],
  ])('%s', (actual, expected) => expect(actual).toBe(expected));
});

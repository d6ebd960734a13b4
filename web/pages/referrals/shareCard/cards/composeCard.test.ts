import type { TFunction } from 'i18next';
import type { MarketScale } from '../../../../trading/referenceData/types';
import { savedFeesLines } from '../render/savedFeesCard';
import { shareCardFileName, savedFeesFileName } from './cardFileName';
import { shareCardKind, showsGoldTier, type PositionCardRecord } from '../../../../app/shareCard/cardRecords';
import { composeShareCard } from './composeCard';

const t = ((key: string) => key) as unknown as TFunction;
const btc: MarketScale = { market_id: 1, symbol: 'BTC', market_type: 'perp', size_decimals: 3, price_decimals: 1 };
const position: PositionCardRecord = {
  marketId: 1,
  isShort: false,
  initialMarginFraction: 1000,
  gainLossPercentage: '12.50%',
  pnl: 250,
  entryPrice: 60000,
  markPrice: 61500,
  midPrice: 61400,
  priceType: 'mark',
  size: 0.5,
};
const titles = (stats: { title: string }[]) => stats.map((s) => s.title);

describe('card composition per kind', () => {
  test('a long position: signed gain, pnl sign, upper-cased leverage, entry and mark only until amounts are on', () => {
    const card = composeShareCard(position, { market: btc, showAmount: false, t });
    expect(card).toMatchObject({ value: '+12.50%', valueIdentifier: 250, symbol: 'BTC', isShort: false, isSpot: false, leverage: '10X' });
    expect(card.stats).toEqual([
      { title: 'entry_price', value: '60,000.0' },
      { title: 'mark_price', value: '61,500.0' },
    ]);
    const withAmount = composeShareCard(position, { market: btc, showAmount: true, t });
    expect(titles(withAmount.stats)).toEqual(['entry_price', 'mark_price', 'size', 'pnl']);
    expect(withAmount.stats[3].value).toBe('$250.00');
  });

  test.each([
    ['mid price given', { priceType: 'mid' as const }, btc, 'mid_price', '61,400.0'],
    ['mid without a price falls back to mark', { priceType: 'mid' as const, midPrice: undefined }, btc, 'mark_price', '61,500.0'],
    ['a spot market is titled price', { isSpot: true }, { ...btc, symbol: 'ETH/USDC', market_type: 'spot' as const }, 'price', '61,500.0'],
  ])('position price: %s', (_name, change, market, title, value) => {
    expect(composeShareCard({ ...position, ...change }, { market, showAmount: false, t }).stats[1]).toEqual({ title, value });
  });

  test('a losing short has no plus sign and a negative sign value', () => {
    const card = composeShareCard(
      { ...position, isShort: true, pnl: -5, gainLossPercentage: '-3.00%' },
      { market: btc, showAmount: false, t },
    );
    expect(card).toMatchObject({ value: '-3.00%', valueIdentifier: -5, isShort: true });
  });

  test('pnl, statistic, pool and points cards', () => {
    expect(
      composeShareCard({ performanceTitle: '1M PnL', pnl: -50, gainLossPercentage: -2.5, volume: 1000 }, { showAmount: false, t }),
    ).toEqual({
      title: '1M PnL',
      value: '-$50.00',
      valueIdentifier: -50,
      stats: [
        { title: 'volume', value: '$1,000.00' },
        { title: 'return_percentage', value: '-2.50%' },
      ],
    });
    expect(
      composeShareCard({ performanceTitle: 'x', pnl: 5, gainLossPercentage: 2, volume: 0 }, { showAmount: false, t }).stats[1].value,
    ).toBe('+2.00%');
    const stats = [
      { id: 'dd', title: 'Max Drawdown', value: '$1,234.56' },
      { id: 'trades', title: 'Trades', value: '12' },
    ];
    expect(composeShareCard({ statId: 'dd', stats }, { showAmount: false, t })).toEqual({
      title: 'Max Drawdown',
      value: '$1,234.56',
      valueIdentifier: 1234.56,
      stats: [{ title: 'Trades', value: '12' }],
    });
    expect(composeShareCard({ statId: 'trades', stats }, { showAmount: false, t })).toMatchObject({ value: '12', valueIdentifier: 12 });
    expect(
      composeShareCard({ equity: 110, returnValue: 10, deposit: 100, publicPoolName: 'Pool' }, { showAmount: false, t }),
    ).toMatchObject({
      title: 'Pool',
      value: '+10.00%',
      valueIdentifier: 10,
      stats: [
        { title: 'your_deposit', value: '$100.00' },
        { title: 'your_equity', value: '$110.00' },
      ],
    });
    expect(composeShareCard({ equity: 0, returnValue: 5, deposit: 0, publicPoolName: 'P' }, { showAmount: false, t })).toMatchObject({
      value: '0.00%',
      valueIdentifier: 0,
    });
    const points = { totalPoints: 1234.567, rank: 7, referralPoints: 9.999, pointsTitle: 'Season' };
    expect(composeShareCard(points, { showAmount: false, t })).toEqual({
      title: 'Season',
      value: '1234.56 points',
      valueIdentifier: null,
      stats: [{ title: 'rank', value: '#7' }],
    });
    expect(composeShareCard(points, { showAmount: true, t }).stats[1]).toEqual({ title: 'referral_points', value: '9.99' });
    // Binary noise must not floor a whole hundredth away.
    const exact = composeShareCard({ ...points, totalPoints: 0.29, referralPoints: 1.13 }, { showAmount: true, t });
    expect([exact.value, exact.stats[1].value]).toEqual(['0.29 points', '1.13']);
  });

  test('kinds are told by their field', () => {
    expect(
      [
        { performanceTitle: '', pnl: 0, gainLossPercentage: 0, volume: 0 },
        { statId: 'a', stats: [] },
        { equity: 0, returnValue: 0, deposit: 0, publicPoolName: '' },
        { totalPoints: 0, rank: 0, referralPoints: 0, pointsTitle: '' },
        position,
      ].map(shareCardKind),
    ).toEqual(['pnl', 'stat', 'pool', 'points', 'position']);
  });
});

test.each([
  ['250%', 1, true],
  ['200.00%', 1, true],
  ['1,250.00%', 1, true],
  ['199.99%', 1, false],
  ['150%', 1, false],
  ['250%', 0, false],
  ['250%', -1, false],
])('gold tier for a gain of %s with pnl %d: %s', (gain, pnl, gold) => {
  expect(showsGoldTier({ ...position, gainLossPercentage: gain, pnl })).toBe(gold);
});
test('gold tier is for positions only', () =>
  expect(showsGoldTier({ performanceTitle: 'x', pnl: 9, gainLossPercentage: 900, volume: 0 })).toBe(false));

test.each([
  ['M/d/yyyy', 'Quorlin_BTC_3-5.png'],
  ['d/M/yyyy', 'Quorlin_BTC_5-3.png'],
])('a card saved on 5 March with %s order is %s, without a slash', (order, name) => {
  expect(shareCardFileName('BTC', new Date(2026, 2, 5, 12), order)).toBe(name);
  expect(savedFeesFileName(new Date(2026, 2, 5, 12), order)).toBe(name.replace('BTC', 'Saved_Fees'));
});

test('the saved-fees card prints the code lines only with a code', () => {
  expect(savedFeesLines('$12.00', '').map((l) => l[0])).not.toContain('REFERRAL CODE:');
  expect(
    savedFeesLines('$12.00', 'ABCD')
      .slice(-2)
      .map((l) => [l[0], l[4]]),
  ).toEqual([
    ['REFERRAL CODE:', 950],
    ['ABCD', 995],
  ]);
  expect(savedFeesLines('$12.00', '')[2]).toEqual(['$12.00', 96, 700, '#F3F3F3', 545]);
});

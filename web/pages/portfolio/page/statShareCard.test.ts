import { describe, expect, test } from 'vitest';
import { statShareCard, type SharedStat } from './statShareCard';

const t = (key: string) => `<${key}>`;
const stats: SharedStat[] = [
  { id: 'pnl', title: 'pnl', value: 120, shown: '$120.00' },
  { id: 'volume', title: 'volume', value: 5000, shown: '$5,000.00' },
  { id: 'return_percentage', title: 'return_percentage', value: 2.4, shown: '2.40%' },
  { id: 'average_returns', title: 'avg_daily_pnl', value: 4, shown: '$4.00' },
  { id: 'volatility', title: 'pnl_volatility', value: 3, shown: '$3.00' },
  { id: 'sharpe_ratio', title: 'sharpe_ratio', value: 1.2, shown: '1.20' },
  { id: 'max_drawdown', title: 'maximum_drawdown', value: 30, shown: '$30.00' },
];

describe('statistic share card', () => {
  test('pnl opens the PnL card with the raw figures and the timeline in the title', () => {
    expect(statShareCard('pnl', stats, '1 Month', t)).toEqual({
      performanceTitle: '<pnl> (1 Month)',
      pnl: 120,
      gainLossPercentage: 2.4,
      volume: 5000,
    });
    expect(statShareCard('pnl', stats.slice(0, 1), null, t)).toEqual({
      performanceTitle: '<pnl>',
      pnl: 120,
      gainLossPercentage: 0,
      volume: 0,
    });
  });

  test('another statistic opens the statistics card: the clicked one with its full title, the rest with short titles', () => {
    expect(statShareCard('max_drawdown', stats, '1 Week', t)).toEqual({
      statId: 'max_drawdown',
      stats: [
        { id: 'return_percentage', title: '<return_percentage>', value: '2.40%' },
        { id: 'average_returns', title: '<avg_daily_pnl_short>', value: '$4.00' },
        { id: 'volatility', title: '<pnl_volatility>', value: '$3.00' },
        { id: 'sharpe_ratio', title: '<sharpe_ratio>', value: '1.20' },
        { id: 'max_drawdown', title: '<maximum_drawdown> (1 Week)', value: '$30.00' },
      ],
    });
  });
});

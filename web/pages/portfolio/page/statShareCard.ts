// The card a statistic's share button opens: the PnL card for pnl, else the statistics card.
import type { PnlCardRecord, StatCardRecord } from '../../../app/shareCard/cardRecords';

export interface SharedStat {
  id: string;
  /** Translation key of the row's title. */
  title: string;
  value: number | null;
  /** What the row shows. */
  shown: string;
}

const CARD_STATS = ['return_percentage', 'average_returns', 'volatility', 'sharpe_ratio', 'max_drawdown'];
const SHORT_TITLES: Record<string, string> = {
  avg_hourly_pnl: 'avg_hourly_pnl_short',
  avg_daily_pnl: 'avg_daily_pnl_short',
  maximum_drawdown: 'maximum_drawdown_short',
};

export function statShareCard(
  id: string,
  stats: readonly SharedStat[],
  timelineTitle: string | null,
  t: (key: string) => string,
): PnlCardRecord | StatCardRecord {
  const suffix = timelineTitle ? ` (${timelineTitle})` : '';
  const raw = (statId: string) => stats.find((s) => s.id === statId)?.value ?? 0;
  if (id === 'pnl') {
    return {
      performanceTitle: `${t('pnl')}${suffix}`,
      pnl: raw('pnl'),
      gainLossPercentage: raw('return_percentage'),
      volume: raw('volume'),
    };
  }
  return {
    statId: id,
    stats: CARD_STATS.flatMap((statId) => {
      const s = stats.find((x) => x.id === statId);
      if (!s) return [];
      return [{ id: statId, title: statId === id ? `${t(s.title)}${suffix}` : t(SHORT_TITLES[s.title] ?? s.title), value: s.shown }];
    }),
  };
}

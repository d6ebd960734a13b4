// PnL figures of the portfolio, the public-pool chart and the PnL calendar.
import { useMemo, useState } from 'react';
import { getPnlByKind } from '../../trading/portfolio/pnlSeries';
import { getTimelineStartTime } from '../../core/format/timeText';
import { isPublicPoolMaintenance } from '../../core/constants/maintenance';
import type { Timeline } from '../../core/preferences/schema';
import { usePreference } from '../../core/preferences/usePreference';
import { useAppStore } from '../../core/store';
import { computeFeeSavings } from '../../trading/fees/venues';
import { useAccountBalanceQuery, useAccountPnlQuery, timelineOptions } from '../queries/pnlQueries';
import { usePublicPoolAccount } from '../queries/poolQueries';
import {
  computeReturnPercentage,
  computeSharpeRatio,
  maxDrawdown,
  meanAndStdDev,
  periodChanges,
  pnlByClosingDay,
  summarizePnlSeries,
} from '../../trading/portfolio/pnlStats';
import { calendarDays } from '../../trading/portfolio/calendarGrid';
import { useTranslation } from 'react-i18next';

function usePortfolioPnlStats({ timeline, type }: { timeline: Timeline; type: string }) {
  const pnlQuery = useAccountPnlQuery(timeline);
  const balanceQuery = useAccountBalanceQuery(timeline);
  return useMemo(() => {
    const start = getTimelineStartTime(timeline);
    const pnl = pnlQuery.data ? summarizePnlSeries(pnlQuery.data.pnl, start, type) : null;
    const balance = balanceQuery.data ? summarizePnlSeries(balanceQuery.data.pnl, start, type) : null;
    const changes = periodChanges((pnl?.rawData ?? []).map((p) => getPnlByKind(p, type)));
    const { mean, standardDeviation } = meanAndStdDev(changes);
    return {
      pnlData: pnl,
      balanceData: balance,
      returnPercentage: computeReturnPercentage(pnl, balance),
      averageDailyReturns: mean,
      volatility: standardDeviation,
      sharpeRatio: computeSharpeRatio(mean, standardDeviation),
      maxDrawdown: maxDrawdown((pnl?.rawData ?? []).map((p) => getPnlByKind(p, type))),
      isLoading: pnlQuery.isLoading || balanceQuery.isLoading,
    };
  }, [pnlQuery.data, balanceQuery.data, pnlQuery.isLoading, balanceQuery.isLoading, timeline, type]);
}
/** @public */
export const usePortfolioStats = usePortfolioPnlStats;

export interface SummaryItem {
  title: string;
  value: number | null;
  explanation?: string;
  format?: 'percent' | 'ratio';
  onClick?: () => void;
}

export function usePortfolioSummary({
  timeline,
  type,
  onOpenFeeComparison,
}: {
  timeline: Timeline;
  type: string;
  onOpenFeeComparison?: () => void;
}): SummaryItem[] {
  const stats = usePortfolioPnlStats({ timeline, type });
  const account = useAppStore((s) => s.accounts[s.accountIndex]);
  const tierName = useAppStore((s) => s.userTierName);
  const volume =
    timeline === '1d'
      ? account?.dailyVolume
      : timeline === '1w'
        ? account?.weeklyVolume
        : timeline === '1m'
          ? account?.monthlyVolume
          : account?.totalVolume;
  const hourly = timeline === '1d' || timeline === '1w';
  const items: SummaryItem[] = [{ title: 'pnl', value: stats.pnlData?.pnl ?? null }];
  if (type === 'total_pnl') items.push({ title: 'volume', value: volume ?? null });
  items.push(
    { title: 'return_percentage', value: stats.returnPercentage, format: 'percent' },
    { title: hourly ? 'avg_hourly_pnl' : 'avg_daily_pnl', value: stats.averageDailyReturns },
    {
      title: 'pnl_volatility',
      value: stats.volatility,
      explanation: hourly ? 'hourly_volatility_description' : 'volatility_description',
    },
    { title: 'sharpe_ratio', value: stats.sharpeRatio, format: 'ratio' },
    { title: 'maximum_drawdown', value: stats.maxDrawdown },
  );
  if (type !== 'pool_pnl' && type !== 'staking_pnl')
    items.push({
      title: 'estimated_fees',
      value: computeFeeSavings({ selectedVolume: volume, userTier: tierName }),
      onClick: onOpenFeeComparison,
    });
  return items;
}

const CHART_TITLES: Record<string, string> = { return_percentage: 'return_percentage', nav: 'nav', balance: 'tvl', pnl: 'pnl' };

export function usePublicPoolChart({ publicPoolIndex, isProtocolPublicPool }: { publicPoolIndex: number; isProtocolPublicPool: boolean }) {
  const { t } = useTranslation();
  const tabs = isProtocolPublicPool ? ['return_percentage', 'nav', 'balance'] : ['return_percentage', 'nav', 'balance', 'pnl'];
  const [activeChart, setActiveChart] = useState(tabs[0]);
  const [timeline, setTimeline] = usePreference('publicPoolChartDateSelection');
  const maintenance = isPublicPoolMaintenance(t);
  const pool = usePublicPoolAccount(publicPoolIndex);
  const balance = useAccountBalanceQuery(timeline, {
    accountIndex: publicPoolIndex,
    enabled: activeChart === 'balance' && !maintenance,
  });
  const pnl = useAccountPnlQuery(timeline, { accountIndex: publicPoolIndex, enabled: activeChart === 'pnl' && !maintenance });
  const data = useMemo(() => {
    if (maintenance) return [];
    const start = getTimelineStartTime(timeline);
    const info = pool.data?.pool_info;
    switch (activeChart) {
      case 'balance':
        return (balance.data?.pnl ?? []).map((p) => ({ timestamp: p.timestamp, value: p.trade_pnl }));
      case 'pnl': {
        const points = pnl.data?.pnl ?? [];
        return points.map((p) => ({ timestamp: p.timestamp, value: p.trade_pnl - (points[0]?.trade_pnl ?? 0) }));
      }
      case 'nav':
        return (info?.share_prices ?? [])
          .filter((p) => p.timestamp >= start)
          .map((p) => ({ timestamp: p.timestamp, value: p.share_price * 1000 }));
      default:
        return (info?.daily_returns ?? [])
          .filter((p) => p.timestamp >= start)
          .map((p) => ({ timestamp: p.timestamp, value: p.daily_return }));
    }
  }, [maintenance, timeline, pool.data, activeChart, balance.data, pnl.data]);
  return {
    tabs: tabs.map((id) => ({ id, title: CHART_TITLES[id] })),
    name: pool.data?.name ?? '',
    data,
    loadingMap: { balance: balance.isLoading, pnl: pnl.isLoading, nav: pool.isLoading, return_percentage: pool.isLoading },
    activeChart,
    setActiveChart,
    timelineFilterOptions: timelineOptions.filter((o) => o !== '1d'),
    timeline,
    setTimeline,
  };
}

const DAY_S = 86_400;

export function useCalendarMonth() {
  const yesterday = new Date(Date.now() - DAY_S * 1000);
  const [currentMonth, setCurrentMonth] = useState(() => new Date(yesterday.getFullYear(), yesterday.getMonth(), 1));
  const isAtCurrentMonth = currentMonth.getFullYear() === yesterday.getFullYear() && currentMonth.getMonth() === yesterday.getMonth();
  const daysInMonth = useMemo(() => calendarDays(currentMonth.getFullYear(), currentMonth.getMonth()), [currentMonth]);
  return { currentMonth, setCurrentMonth, isAtCurrentMonth, daysInMonth };
}

/** The all-time PnL by the day each point closes, for the given days. */
export function useAccountPnl(days: readonly number[], option: { type?: string } = {}) {
  const kind = option.type ?? 'total_pnl';
  const query = useAccountPnlQuery('all-time', { refresh: false });
  const data = useMemo(
    () => pnlByClosingDay(summarizePnlSeries(query.data?.pnl, getTimelineStartTime('all-time'), kind).rawData, kind, days),
    [query.data, kind, days],
  );
  return { ...query, data };
}

import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { colorTokens } from '../../../app/styles/colorTokens';
import { useResponsive } from '../../../app/ui/responsive';
import { formatCurrency } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { selectTokens } from '../../../core/selectors/tokenSelectors';
import type { Market } from '../../../trading/referenceData/types';
import { topOpenInterest, volumeTreemap } from '../../../trading/infoStats/marketShares';
import { buildTokenCategories, marketCategoryTabs, type MarketCategory } from '../../../app/markets/marketRows';
import { textStyle } from '../shared/chartTheme';
import { InfoChart } from '../shared/InfoChart';
import { ChartPanel } from './MetricChart';
import { useBookDetails } from './statsQueries';

const compactUsd = (v: number) => formatCurrency(v, true, 2, true);

export function VolumeTreemap() {
  const { t } = useTranslation();
  const { data } = useBookDetails('volume');
  const option = useMemo(() => {
    const entries = volumeTreemap(data ?? [], t('other'));
    return {
      tooltip: {
        formatter: (p: { name: string; value: number; data: { percent: number } }) =>
          `${p.name}<br/>${compactUsd(p.value)} ${t('of_total')}: ${p.data.percent.toFixed(1)}%`,
      },
      series: [
        {
          type: 'treemap',
          roam: false,
          nodeClick: false,
          breadcrumb: { show: false },
          label: { ...textStyle, fontSize: 12 },
          data: entries.map((e) => ({
            name: e.name,
            value: e.value,
            percent: e.percent,
            itemStyle: { color: e.color, borderColor: e.border },
            label: { color: e.textColor },
          })),
        },
      ],
    };
  }, [data, t]);
  return (
    <ChartPanel title={t('volume_by_market_chart')} testId="chart-treemap">
      <InfoChart option={option} />
    </ChartPanel>
  );
}

export function TopOpenInterest() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const { data } = useBookDetails('openInterest');
  const metas = useAppStore(selectOrderBookMetas);
  const tokens = useAppStore(selectTokens);
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  const [group, setGroup] = useState<MarketCategory>('ALL');
  const [category, setCategory] = useState('ALL');
  const categories = useMemo(
    () => buildTokenCategories({ markets: Object.values<Market>(metas), tokens, category: group, type: 'PERPS', favorites }),
    [metas, tokens, group, favorites],
  );
  const chosen = categories[category] ? category : 'ALL';
  const oi = useMemo(
    () => topOpenInterest(data ?? [], categories[chosen]?.coins ?? null, isMobile ? 5 : 10),
    [data, categories, chosen, isMobile],
  );
  const option = useMemo(() => {
    const bars = [...oi.bars].reverse();
    const max = Math.max(0, ...bars.map((b) => b.value));
    return {
      textStyle,
      grid: { left: 80, right: 64, top: 8, bottom: 8 },
      xAxis: { type: 'value', show: false },
      yAxis: { type: 'category', data: bars.map((b) => b.symbol), axisLabel: textStyle },
      series: [
        {
          type: 'bar',
          data: bars.map((b) => ({ value: b.value, label: { position: b.value > 0.7 * max ? 'insideRight' : 'right' } })),
          itemStyle: { color: colorTokens['blue-12'] },
          label: { show: true, ...textStyle, color: colorTokens['gray-0'], formatter: (p: { value: number }) => compactUsd(p.value) },
        },
      ],
    };
  }, [oi]);
  return (
    <ChartPanel title={t('top_markets_by_oi_chart')} testId="chart-top-oi">
      <div className="qi-filters">
        <select
          aria-label={t('type')}
          className="qi-select"
          value={group}
          onChange={(e) => {
            setGroup(e.target.value as MarketCategory);
            setCategory('ALL');
          }}
        >
          {marketCategoryTabs('PERPS').map((c) => (
            <option key={c.key} value={c.key}>
              {c.key === 'ALL' ? t('type') : t(c.titleKey)}
            </option>
          ))}
        </select>
        <select aria-label={t('category')} className="qi-select" value={chosen} onChange={(e) => setCategory(e.target.value)}>
          {Object.entries(categories).map(([key, c]) => (
            <option key={key} value={key}>
              {key === 'ALL' ? t('category') : t(c.titleKey)}
            </option>
          ))}
        </select>
      </div>
      <InfoChart option={option} />
      <p className="qi-note" data-testid="oi-total">
        {t('total')} {t('oi')}: {compactUsd(oi.total)}
      </p>
    </ChartPanel>
  );
}

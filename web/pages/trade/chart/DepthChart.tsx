import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatMarketPrice, formatMarketValue } from '../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { useAppStore } from '../../../core/store';
import { selectDepthChartData, selectMidPrice } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useChartTooltip } from './useEChart';

const GREEN = '#1BD289';
const RED = '#FF384F';

/** Cumulative depth of both sides within 10 % of the mid price. */
export function DepthChart() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const data = useAppStore(selectDepthChartData);
  const mid = useAppStore(selectMidPrice);
  const option = useMemo(() => {
    if (!market || data.prices.length === 0) return null;
    const labelAt = new Set([0, data.prices.length - 1, data.midPriceIndex ?? -1]);
    const max = data.maxDepth || 1;
    return {
      animation: false,
      grid: { left: 16, right: 16, top: 20, bottom: 32, containLabel: true },
      xAxis: {
        type: 'category',
        data: data.prices,
        boundaryGap: false,
        axisLabel: {
          color: '#a9abae',
          fontSize: 10,
          interval: (i: number) => labelAt.has(i),
          alignMinLabel: 'left',
          alignMaxLabel: 'right',
          formatter: (v: string) => formatMarketPrice(Number(v), market),
        },
        axisLine: { lineStyle: { color: '#36373c' } },
      },
      yAxis: {
        type: 'value',
        min: 0,
        max,
        interval: max / 4,
        splitLine: { lineStyle: { color: '#2b2b30' } },
        axisLabel: { color: '#a9abae', fontSize: 10, formatter: (v: number) => (v === 0 ? '' : formatCurrency(v, false, 2, true)) },
      },
      tooltip: {
        trigger: 'axis',
        confine: true,
        formatter: (params: { dataIndex: number }[]) => {
          const i = params[0]?.dataIndex ?? 0;
          const price = data.prices[i];
          const bid = data.bidsDepth[i];
          const depth = bid ?? data.asksDepth[i] ?? 0;
          const sign = bid !== undefined && bid !== null && i <= (data.midPriceIndex ?? i) ? '≤ ' : '≥ ';
          const range = mid > 0 ? ((price - mid) / mid) * 100 : 0;
          return [
            `${t('price')}: ${sign}${formatMarketPrice(price, market)}`,
            `${t('total_size')}: ${formatCurrency(depth, false, 2)} ${getBaseSymbol(market)}`,
            `${t('total_cost')}: ${formatMarketValue(price * depth, market, { decimals: 2 })}`,
            `${t('range')}: ${range > 0 ? '+' : ''}${range.toFixed(2)}%`,
          ].join('<br/>');
        },
      },
      series: [
        {
          type: 'line',
          step: 'start',
          data: data.bidsDepth,
          showSymbol: false,
          silent: true,
          lineStyle: { color: GREEN, width: 0.8 },
          areaStyle: { color: '#1BD2891A', opacity: 0.5 },
        },
        {
          type: 'line',
          step: 'end',
          data: data.asksDepth,
          showSymbol: false,
          silent: true,
          lineStyle: { color: RED, width: 0.8 },
          areaStyle: { color: '#FF384F26', opacity: 0.5 },
        },
      ],
    };
  }, [market, data, mid, t]);
  const ref = useChartTooltip(option);
  return <div className="qt-depth-chart" ref={ref} data-testid="depth-chart" />;
}

import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { colorTokens } from '../../../app/styles/colorTokens';
import { tpsPeriodOfRange, tpsSeries } from '../../../trading/infoStats/metricSeries';
import { formatTpsAxis } from '../../../trading/infoStats/statsFormat';
import { textStyle, tooltip } from '../shared/chartTheme';
import { InfoChart } from '../shared/InfoChart';
import { ChartPanel } from './MetricChart';
import { useMetric } from './statsQueries';

const TPS_RANGES = [
  { key: '1h', text: '1H' },
  { key: '24h', text: '1D' },
  { key: '1w', text: '1W' },
];

export function TpsChart() {
  const { t } = useTranslation();
  const [range, setRange] = useState('1h');
  const period = tpsPeriodOfRange(range);
  const { data } = useMetric('tps', period, range);
  const option = useMemo(() => {
    const s = tpsSeries(data ?? [], period);
    return {
      textStyle,
      grid: { left: 48, right: 16, top: 16, bottom: 28 },
      tooltip: { ...tooltip, valueFormatter: (v: number) => `${Math.round(v)} TPS` },
      dataZoom: [{ type: 'inside' }],
      xAxis: { type: 'category', data: s.labels, axisLabel: textStyle },
      yAxis: {
        type: 'value',
        axisLabel: { ...textStyle, formatter: formatTpsAxis },
        splitLine: { lineStyle: { color: colorTokens['gray-9'] } },
      },
      series: [
        {
          type: 'line',
          data: s.values,
          showSymbol: false,
          lineStyle: { color: colorTokens['green-4'] },
          itemStyle: { color: colorTokens['green-4'] },
          areaStyle: { color: colorTokens['green-4'], opacity: 0.15 },
        },
      ],
    };
  }, [data, period]);
  return (
    <ChartPanel
      title={t('tps_chart')}
      range={{ value: range, options: TPS_RANGES }}
      onRange={(r) => {
        setRange(r);
        analytics.track('Exchange Stats Filter Changed', { time: r, currentChart: 'tps' });
      }}
      testId="chart-tps"
    >
      <InfoChart option={option} />
    </ChartPanel>
  );
}

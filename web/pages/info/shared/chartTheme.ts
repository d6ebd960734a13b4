// The look of the statistics charts: palette colours, fonts, axes and the dark tooltip.
import { chartFonts, colorTokens } from '../../../app/styles/colorTokens';
import { formatAxisValue } from '../../../trading/infoStats/statsFormat';
import type { ChartOption } from './InfoChart';

export const textStyle = { fontFamily: chartFonts.inter, fontSize: 11, color: colorTokens['gray-3'] };

export const tooltip = {
  trigger: 'axis',
  backgroundColor: 'rgba(18, 18, 24, 0.92)',
  borderWidth: 0,
  textStyle: { ...textStyle, fontSize: 12, color: colorTokens['gray-0'] },
  axisPointer: { type: 'cross', lineStyle: { type: 'dashed' }, label: { backgroundColor: colorTokens['gray-8'] } },
};

const valueAxis = (formatter: (v: number) => string = formatAxisValue) => ({
  type: 'value',
  axisLabel: { ...textStyle, color: colorTokens['gray-5'], formatter },
  splitLine: { lineStyle: { color: colorTokens['gray-9'] } },
});

export interface BarLineSeries {
  labels: string[];
  bars: { name: string; values: number[]; color: string }[];
  line?: { name: string; values: number[]; color?: string };
  average?: { name: string; value: number };
  axisFormatter?: (v: number) => string;
}

/** Bars (stacked when several) on the left axis and an optional cumulative line on the right. */
export function barLineOption({ labels, bars, line, average, axisFormatter }: BarLineSeries): ChartOption {
  return {
    textStyle,
    grid: { left: 48, right: line ? 48 : 16, top: 28, bottom: 28 },
    legend: bars.length + (line ? 1 : 0) > 1 ? { top: 0, textStyle } : undefined,
    tooltip,
    dataZoom: [{ type: 'inside' }],
    xAxis: { type: 'category', data: labels, axisLabel: textStyle, axisLine: { lineStyle: { color: colorTokens['gray-8'] } } },
    yAxis: line ? [valueAxis(axisFormatter), { ...valueAxis(axisFormatter), splitLine: { show: false } }] : [valueAxis(axisFormatter)],
    series: [
      ...bars.map((b, i) => ({
        name: b.name,
        type: 'bar',
        stack: bars.length > 1 ? 'total' : undefined,
        data: b.values,
        itemStyle: { color: b.color },
        emphasis: { itemStyle: { color: colorTokens['blue-7'] } },
        ...(i === 0 && average
          ? {
              markLine: {
                symbol: 'none',
                data: [{ yAxis: average.value, name: average.name }],
                lineStyle: { type: 'dashed', color: colorTokens['gray-3'] },
                label: { formatter: average.name, color: colorTokens['gray-3'], position: 'insideEndTop' },
              },
            }
          : {}),
      })),
      ...(line
        ? [
            {
              name: line.name,
              type: 'line',
              yAxisIndex: 1,
              data: line.values,
              showSymbol: false,
              lineStyle: { color: line.color ?? colorTokens['gray-3'] },
              itemStyle: { color: line.color ?? colorTokens['gray-3'] },
            },
          ]
        : []),
    ],
  };
}

// A compared symbol drawn over the chart's candles: its closes as a line on the main price scale, scaled
// so both start at the first bar they share; the legend shows the compared symbol's own price.
import { IndicatorSeries, registerIndicator, type KLineData } from 'klinecharts';

export const COMPARE_INDICATOR = 'kitCompare';
export const COMPARE_COLOURS = ['#F7A600', '#9B7BFF', '#3CC8F0', '#F06292'];

export interface CompareData {
  symbol: string;
  colour: string;
  /** Close of each of the compared symbol's bars, by bar start (ms); a plain object, as the candle
   * library copies an indicator's data field by field. */
  closes: Record<number, number>;
  decimals: number;
}
interface ComparePoint {
  value?: number;
  close?: number;
}

/** The compared closes on the main series' bars, scaled to the main close at their first common bar. */
export function comparePoints(
  main: readonly Pick<KLineData, 'timestamp' | 'close'>[],
  closes: Readonly<Record<number, number>>,
): ComparePoint[] {
  const first = main.find((b) => closes[b.timestamp] > 0);
  if (!first) return main.map(() => ({}));
  const scale = first.close / closes[first.timestamp];
  return main.map((b) => {
    const close = closes[b.timestamp];
    return close === undefined ? {} : { value: close * scale, close };
  });
}

let registered = false;
export function registerCompareIndicator() {
  if (registered) return;
  registered = true;
  registerIndicator<ComparePoint, unknown, CompareData>({
    name: COMPARE_INDICATOR,
    shortName: 'Compare',
    series: IndicatorSeries.Price,
    figures: [{ key: 'value', type: 'line' }],
    calc: (dataList, indicator) => comparePoints(dataList, indicator.extendData?.closes ?? {}),
    styles: { lines: [{ size: 1.5 }] },
    createTooltipDataSource: ({ indicator, crosshair }) => {
      const d = indicator.extendData as CompareData | undefined;
      const point = indicator.result[crosshair.dataIndex ?? indicator.result.length - 1] ?? indicator.result[indicator.result.length - 1];
      return {
        name: d?.symbol ?? '',
        calcParamsText: '',
        features: [],
        legends: [
          {
            title: '',
            value: { text: point?.close === undefined ? '-' : point.close.toFixed(d?.decimals ?? 2), color: d?.colour ?? '#F3F3F3' },
          },
        ],
      };
    },
  });
}

// The second candle chart's look and the colour of its tooltip legend.
import type { CandleStyle, DeepPartial, Styles, TooltipLegend } from 'klinecharts';
import { chartColors as c } from './chartPalette';

export const PriceChangeReference = { currentOpen: 'current_open', previousClose: 'previous_close' } as const;
export type PriceChangeReference = (typeof PriceChangeReference)[keyof typeof PriceChangeReference];

const KLINE_Y_AXIS_WIDTH = 64;
/** @public */
export const KLINE_PILL_CLASS = 'kline-pill';
export const KLINE_LABEL_FONT_SIZE = 10;
/** @public */
export const KLINE_TOOLTIP_GAP = 6;
const KLINE_ICON_INSET = 2;
export const KLINE_AVG_CHAR_WIDTH = 6;

export interface LegendBar {
  open: number | string;
  close: number | string;
  isAggregated?: boolean;
}
export interface LegendBars {
  current?: LegendBar | null;
  prev?: LegendBar | null;
}
type ColorStyles = Pick<CandleStyle, 'bar'> & { tooltip: { text: { color: string } } };

export function getKlineBarColor(bars: LegendBars, styles: ColorStyles): string {
  const { current, prev } = bars;
  if (!current) return styles.tooltip.text.color;
  const close = Number(current.close);
  let reference: number;
  if (current.isAggregated) reference = prev ? Number(prev.close) : Number(current.open);
  else if (styles.bar.compareRule === PriceChangeReference.previousClose) reference = prev ? Number(prev.close) : close;
  else reference = Number(current.open);
  if (close > reference) return styles.bar.upColor;
  if (close < reference) return styles.bar.downColor;
  return styles.bar.noChangeColor;
}

export function klineTooltipLegend(bars: LegendBars, styles: ColorStyles): TooltipLegend[] {
  const color = getKlineBarColor(bars, styles);
  return (['open', 'high', 'low', 'close', 'volume'] as const).map((k) => ({ title: k, value: { text: `{${k}}`, color } }));
}

const dashed = (color: string) => ({ show: true, style: 'dashed', dashedValue: [1, 1], size: 1, color });

// Cast: the chart kit's style type names its enums, which these plain texts stand for at run time.
export const klineChartStyles = {
  grid: {
    show: true,
    horizontal: { show: true, style: 'solid', color: c['gray-9'] },
    vertical: { show: true, style: 'solid', color: c['gray-9'] },
  },
  candle: {
    type: 'candle_solid',
    bar: {
      compareRule: PriceChangeReference.currentOpen,
      upColor: c['green-5'],
      downColor: c['red-5'],
      noChangeColor: c['gray-5'],
      upBorderColor: c['green-9'],
      downBorderColor: c['red-9'],
      noChangeBorderColor: c['gray-5'],
      upWickColor: c['green-9'],
      downWickColor: c['red-9'],
      noChangeWickColor: c['gray-5'],
    },
    tooltip: {
      text: { color: c['gray-0'], size: KLINE_LABEL_FONT_SIZE },
      custom: (data: { prev: LegendBar | null; current: LegendBar | null }, styles: ColorStyles) =>
        klineTooltipLegend({ current: data.current, prev: data.prev }, { ...styles, tooltip: { text: { color: c['gray-0'] } } }),
    },
    priceMark: {
      last: {
        show: true,
        compareRule: PriceChangeReference.currentOpen,
        upColor: c['green-5'],
        downColor: c['red-5'],
        noChangeColor: c['gray-5'],
        line: { show: true, style: 'dashed', dashedValue: [1, 1] },
        text: { size: KLINE_LABEL_FONT_SIZE },
      },
    },
  },
  xAxis: {
    size: 32,
    axisLine: { color: c['gray-8'] },
    tickLine: { color: c['gray-8'] },
    tickText: { color: c['gray-3'], size: KLINE_LABEL_FONT_SIZE },
  },
  yAxis: {
    size: KLINE_Y_AXIS_WIDTH,
    axisLine: { color: c['gray-8'] },
    tickLine: { color: c['gray-8'] },
    tickText: { color: c['gray-3'], size: KLINE_LABEL_FONT_SIZE },
  },
  crosshair: {
    horizontal: {
      line: dashed(c['gray-5']),
      text: { color: c['gray-0'], backgroundColor: c['gray-10'], borderColor: c['gray-10'], size: KLINE_LABEL_FONT_SIZE },
    },
    vertical: {
      line: dashed(c['gray-5']),
      text: { color: c['gray-0'], backgroundColor: c['gray-10'], borderColor: c['gray-10'], size: KLINE_LABEL_FONT_SIZE },
    },
  },
} as unknown as DeepPartial<Styles>;

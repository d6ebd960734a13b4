// What the chart toolbar offers: resolution labels and order, layouts, chart types and chart elements.
import { SUPPORTED_RESOLUTIONS } from '../symbolInfo';

const LABELS: Record<string, string> = {
  '1': '1m',
  '3': '3m',
  '5': '5m',
  '15': '15m',
  '30': '30m',
  '60': '1h',
  '120': '2h',
  '240': '4h',
  '480': '8h',
  '720': '12h',
  '1D': '1D',
  '3D': '3D',
  '1W': '1W',
  '1M': '1M',
};
export const resolutionLabel = (r: string) => LABELS[r] ?? r;

/** Displayed resolutions in the supported order; unknown ids last, in their stored order. */
export function orderDisplayed(displayed: readonly string[]): string[] {
  const known = SUPPORTED_RESOLUTIONS.filter((r) => displayed.includes(r));
  const unknown = displayed.filter((r) => !(SUPPORTED_RESOLUTIONS as readonly string[]).includes(r));
  return [...known, ...unknown];
}

export const toggleDisplayed = (displayed: readonly string[], r: string) =>
  displayed.includes(r) ? displayed.filter((d) => d !== r) : [...displayed, r];

export const moreTriggerText = (current: string, displayed: readonly string[], moreText: string) =>
  displayed.includes(current) ? moreText : resolutionLabel(current);

export const LAYOUT_ROWS: [id: string, label: string, icon: string][][] = [
  [['s', 'Single', 'layoutSingle']],
  [
    ['2h', '2H', 'layout2h'],
    ['2v', '2V', 'layout2v'],
  ],
  [
    ['3h', '3H', 'layout3h'],
    ['3v', '3V', 'layout3v'],
    ['2-1', '2-1', 'layout2h1h'],
    ['3s', '3S', 'layout1v2h'],
  ],
  [
    ['4h', '4H', 'layout4h'],
    ['4v', '4V', 'layout4v'],
    ['4s', '4S', 'layout1v3v'],
    ['2-2', '4S-L', 'layout211'],
    ['4', '4', 'layout2x2'],
  ],
];
const layoutEntry = (id: string) => LAYOUT_ROWS.flat().find((l) => l[0] === id) ?? LAYOUT_ROWS[0][0];
export const layoutLabel = (id: string) => layoutEntry(id)[1];
export const layoutIcon = (id: string) => layoutEntry(id)[2];

export const CHART_TYPES: [label: string, id: number, icon: string][] = [
  ['Bars', 0, 'chartStyleBars'],
  ['Candles', 1, 'chartStyleCandles'],
  ['Hollow candles', 9, 'chartStyleHollowCandles'],
  ['Volume candles', 19, 'chartStyleVolumeCandles'],
  ['HLC bars', 21, 'chartStyleHlcBars'],
  ['Line', 2, 'chartStyleLine'],
  ['Line with markers', 14, 'chartStyleLineWithMarkers'],
  ['Step line', 15, 'chartStyleStepLine'],
  ['Area', 3, 'chartStyleArea'],
  ['HLC area', 16, 'chartStyleHlcArea'],
  ['Baseline', 10, 'chartStyleBaseline'],
  ['Columns', 13, 'chartStyleColumns'],
];
/** The second chart's own styles: it shows 0 as bars, 2 as a line, 3 as an area, and anything else as candles. */
export const KLINE_STYLES: [label: string, id: number, icon: string][] = [
  ['Bars', 0, 'chartStyleBars'],
  ['Candles', 1, 'chartStyleCandles'],
  ['Line', 2, 'chartStyleLine'],
  ['Area', 3, 'chartStyleArea'],
];
export const klineStyleEntry = (id: number) => KLINE_STYLES.find((c) => c[1] === id) ?? KLINE_STYLES[1];

export const chartTypeEntry = (id: number) => CHART_TYPES.find((c) => c[1] === id) ?? CHART_TYPES[0];

export type ElementSetting =
  | 'showQuickMarketOrder'
  | 'showQuickLimitOrder'
  | 'showBuySellMarks'
  | 'showOrderLines'
  | 'showPositionLine'
  | 'showLiquidationLine'
  | 'showMarkPriceChartLine'
  | 'showRawPrices'
  | 'showMarkPriceCandles';

export interface ChartElement {
  textKey: string;
  setting: ElementSetting;
  layout: boolean;
  analytics: string;
  /** A short note on what the price source means, with its English text. */
  explanation?: [key: string, english: string];
}

const ELEMENTS: ChartElement[] = [
  { textKey: 'show_quick_market_order', setting: 'showQuickMarketOrder', layout: true, analytics: 'showQuickMarketOrder' },
  { textKey: 'show_quick_limit_order', setting: 'showQuickLimitOrder', layout: true, analytics: 'showQuickLimitOrder' },
  { textKey: 'buy_sell_marks', setting: 'showBuySellMarks', layout: false, analytics: 'buySellMarks' },
  { textKey: 'order_lines', setting: 'showOrderLines', layout: false, analytics: 'orderLines' },
  { textKey: 'position_lines', setting: 'showPositionLine', layout: false, analytics: 'positionLines' },
  { textKey: 'liquidation_price_line', setting: 'showLiquidationLine', layout: false, analytics: 'liquidationLine' },
  { textKey: 'mark_price_line', setting: 'showMarkPriceChartLine', layout: false, analytics: 'markPriceLine' },
  {
    textKey: 'show_raw_prices',
    setting: 'showRawPrices',
    layout: false,
    analytics: 'rawPrices',
    explanation: ['show_raw_prices_explanation', 'Draw candles from raw trade prices instead of the default candle prices.'],
  },
  {
    textKey: 'mark_price_candles',
    setting: 'showMarkPriceCandles',
    layout: false,
    analytics: 'markPriceCandles',
    explanation: [
      'mark_price_candles_explanation',
      'Draw candles from the mark price, the price used for margin, unrealized PnL and liquidations.',
    ],
  },
];

const SPOT: ElementSetting[] = ['showQuickMarketOrder', 'showQuickLimitOrder', 'showBuySellMarks', 'showOrderLines', 'showRawPrices'];
const NO_TRADE: ElementSetting[] = ['showMarkPriceChartLine', 'showRawPrices', 'showMarkPriceCandles'];

export function chartElements(isSpot: boolean, canTrade: boolean): ChartElement[] {
  return ELEMENTS.filter((e) => (!isSpot || SPOT.includes(e.setting)) && (canTrade || NO_TRADE.includes(e.setting)));
}

/** The settings to write when one entry is switched: some switch a partner off with them. */
export function elementChanges(setting: ElementSetting, value: boolean): Partial<Record<ElementSetting, boolean>> {
  if (setting === 'showPositionLine' && !value) return { showPositionLine: false, showLiquidationLine: false };
  if (setting === 'showRawPrices' && value) return { showRawPrices: true, showMarkPriceCandles: false };
  if (setting === 'showMarkPriceCandles' && value) return { showMarkPriceCandles: true, showRawPrices: false };
  return { [setting]: value };
}

/** A new chart resolution moves the stored preference only when the exchange candle period differs. */
export { resolutionToCandleChannel as candlePeriodOf } from '../../../../trading/candles/resolution';

// The kit's chart-type ids drawn with the candle library's four candle types.
const OHLC = new Set([0, 13, 21]);
const AREA = new Set([2, 3, 10, 14, 15, 16]);
const HOLLOW = new Set([9]);

export function candleTypeOf(chartType: number): string {
  if (OHLC.has(chartType)) return 'ohlc';
  if (AREA.has(chartType)) return 'area';
  if (HOLLOW.has(chartType)) return 'candle_up_stroke';
  return 'candle_solid';
}

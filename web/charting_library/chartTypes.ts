// The kit's chart-type ids drawn with the candle library's four candle types.
import { CandleType } from 'klinecharts';
const OHLC = new Set([0, 13, 21]);
const AREA = new Set([2, 3, 10, 14, 15, 16]);
const HOLLOW = new Set([9]);

export function candleTypeOf(chartType: number): CandleType {
  if (OHLC.has(chartType)) return CandleType.Ohlc;
  if (AREA.has(chartType)) return CandleType.Area;
  if (HOLLOW.has(chartType)) return CandleType.CandleUpStroke;
  return CandleType.CandleSolid;
}

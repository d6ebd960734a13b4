// Exchange candles as the chart's bars.
import type { ChartBar } from '../../trading/presentation/types';

export type { ChartBar };

export interface Candle {
  t: number;
  o: number;
  h: number;
  l: number;
  c: number;
  O?: number | null;
  H?: number | null;
  L?: number | null;
  C?: number | null;
  v?: number;
  V?: number;
  i?: number;
  [field: string]: unknown;
}

// The exchange may leave a raw price out, send it as null, or as 0: all mean "use the plain one".
const raw = (rawValue: number | null | undefined, plain: number) =>
  rawValue === undefined || rawValue === null || rawValue === 0 ? plain : rawValue;

export function toChartBar(candle: Candle, marketId: number, period: string, useRawPrices: boolean): ChartBar {
  return {
    time: candle.t,
    open: useRawPrices ? raw(candle.O, candle.o) : candle.o,
    high: useRawPrices ? raw(candle.H, candle.h) : candle.h,
    low: useRawPrices ? raw(candle.L, candle.l) : candle.l,
    close: useRawPrices ? raw(candle.C, candle.c) : candle.c,
    volume: candle.V as number,
    volumeBase: candle.v as number,
    lastTradeId: candle.i as number,
    marketId,
    resolution: period,
  };
}

export function toMarkPriceBar(candle: Candle, marketId: number, period: string): ChartBar {
  return {
    time: candle.t,
    open: candle.o,
    high: candle.h,
    low: candle.l,
    close: candle.c,
    volume: 0,
    volumeBase: 0,
    lastTradeId: 0,
    marketId,
    resolution: period,
  };
}

export const isEmptyCandle = (c: Candle) => !c.v && !c.V;

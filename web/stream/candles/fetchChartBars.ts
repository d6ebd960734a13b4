// History bars for the chart, with mark-price candles where trade candles are wanting.
import { isEmptyCandle, toChartBar, toMarkPriceBar, type Candle, type ChartBar } from './chartBar';
import { fetchMarkPriceCandles, fetchTradeCandles } from './fetchCandlePages';
import { resolutionToCandleChannel } from '../../trading/candles/resolution';

export interface ChartBarsRequest {
  period: { from: number; to: number; countBack: number };
  marketId: number;
  resolution: string;
  showRawPrices: boolean;
  showMarkPriceCandles?: boolean;
  disableMarkPrice?: boolean;
}

/** Over the union of times: a trade candle with volume, else the mark-price candle, else the empty trade candle. */
function fillEmptyCandlesWithMarkPrice(trade: Candle[], mark: Candle[], marketId: number, period: string): ChartBar[] {
  const tradeByTime = new Map(trade.map((c) => [c.t, c]));
  const markByTime = new Map(mark.map((c) => [c.t, c]));
  const times = [...new Set([...tradeByTime.keys(), ...markByTime.keys()])].sort((a, b) => a - b);
  return times.map((t) => {
    const tc = tradeByTime.get(t);
    const mc = markByTime.get(t);
    if (tc && !isEmptyCandle(tc)) return toChartBar(tc, marketId, period, false);
    if (mc) return toMarkPriceBar(mc, marketId, period);
    return toChartBar(tc!, marketId, period, false);
  });
}

export async function fetchChartBars({
  period,
  marketId,
  resolution,
  showRawPrices,
  showMarkPriceCandles = false,
  disableMarkPrice = false,
}: ChartBarsRequest): Promise<ChartBar[]> {
  const from = period.from * 1000;
  const to = period.to * 1000;
  const now = Date.now();
  const exchangePeriod = resolutionToCandleChannel(resolution);
  const query = { marketId, resolution: exchangePeriod, from, to, countBack: period.countBack };
  const beforeNow = (bar: ChartBar) => bar.time < now;

  if (showMarkPriceCandles && !disableMarkPrice) {
    const [mark, trade] = await Promise.all([fetchMarkPriceCandles(query), fetchTradeCandles(query)]);
    const tradeByTime = new Map(trade.map((c) => [c.t, c]));
    return mark
      .map((c) => {
        const tc = tradeByTime.get(c.t);
        return { ...toMarkPriceBar(c, marketId, exchangePeriod), volume: tc?.V ?? 0, volumeBase: tc?.v ?? 0 };
      })
      .filter(beforeNow);
  }
  const trade = await fetchTradeCandles(query);
  if (showRawPrices) return trade.filter((c) => c.t < now).map((c) => toChartBar(c, marketId, exchangePeriod, true));
  if (disableMarkPrice || !trade.some(isEmptyCandle))
    return trade.filter((c) => c.t < now).map((c) => toChartBar(c, marketId, exchangePeriod, false));
  const mark = await fetchMarkPriceCandles(query);
  return fillEmptyCandlesWithMarkPrice(trade, mark, marketId, exchangePeriod).filter(beforeNow);
}

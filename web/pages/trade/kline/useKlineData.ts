// Loads the second chart's history, pages older bars on demand and keeps its newest bar live.
import type { Chart, KLineData } from 'klinecharts';
import { useEffect, useEffectEvent, useMemo, useRef, useState } from 'react';
import { colorTokens as c } from '../../../app/styles/colorTokens';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import type { ChartBar } from '../../../stream/candles/chartBar';
import { fetchChartBars } from '../../../stream/candles/fetchChartBars';
import { useStreamStore } from '../../../stream';
import { subscribeLiveBars, unsubscribeLiveBars } from '../tvchart/datafeed';
import { barKey, makeTicker } from '../tvchart/ticker';
import {
  hasMore,
  mergeLiveCandle,
  openBucketOf,
  pageWindow,
  resolutionsOf,
  toDisplayBars,
  type OpenBucket,
  type Resolutions,
} from './klineFeed';
import { PriceChangeReference } from './klineStyles';

interface Source {
  marketId: number;
  spot: boolean;
  raw: boolean;
  mark: boolean;
}

function fetchPage(src: Source, r: Resolutions, endMs: number) {
  return fetchChartBars({
    period: pageWindow(endMs, r.display),
    marketId: src.marketId,
    resolution: r.fetch,
    showRawPrices: src.raw,
    showMarkPriceCandles: src.mark,
    disableMarkPrice: src.spot,
  });
}

/** Black on a rising last bar, light otherwise, against the rule the styles compare with. */
function paintLastPrice(chart: Chart) {
  const list = chart.getDataList();
  const last = list[list.length - 1];
  if (!last) return;
  const rule: string = chart.getStyles().candle.bar.compareRule;
  const reference = rule === PriceChangeReference.previousClose ? (list[list.length - 2]?.close ?? last.open) : last.open;
  chart.setStyles({ candle: { priceMark: { last: { text: { color: last.close > reference ? c.black : c['gray-0'] } } } } });
}

/** The reconnect counter: a stream session that was lost and came back. */
function useReconnects() {
  const session = useStreamStore((s) => s.wsSessionId);
  const seen = useRef(session);
  const [count, setCount] = useState(0);
  useEffect(() => {
    if (seen.current !== undefined && session !== undefined && session !== seen.current) setCount((n) => n + 1);
    if (session !== undefined) seen.current = session;
  }, [session]);
  return count;
}

export function useKlineData(chart: Chart | null) {
  const market = useAppStore(selectCurrentMarket);
  const display = useAppStore((s) => String(s.preferences.candlestickResolution ?? '5'));
  const raw = useAppStore((s) => Boolean(s.preferences.showRawPrices));
  const mark = useAppStore((s) => Boolean(s.preferences.showMarkPriceCandles));
  const reconnects = useReconnects();
  const [loading, setLoading] = useState(true);
  const [shown, setShown] = useState({ bars: 0, oldest: 0 });
  const lastBars = useRef(new Map<string, ChartBar>());
  const bucket = useRef<OpenBucket | null>(null);
  const oldest = useRef<number | null>(null);
  const shownSource = useRef<string | null>(null);
  const r = useMemo(() => resolutionsOf(display), [display]);
  const marketId = market?.market_id;
  const ticker = market ? makeTicker(market.market_id, market.price_decimals, market.symbol) : '';
  const spot = market?.market_type === 'spot';
  // The load follows the market id; the ticker it files bars under is read when the page lands.
  const tickerNow = useEffectEvent(() => ticker);

  useEffect(() => {
    if (!chart || marketId === undefined) return;
    let cancelled = false;
    const src: Source = { marketId, spot, raw, mark };
    // Another market or resolution: the bars on screen no longer apply, even if this load fails.
    // A reconnect of the same source keeps them while it reloads.
    const source = `${marketId}|${display}|${raw}|${mark}`;
    if (shownSource.current !== null && shownSource.current !== source) chart.clearData();
    shownSource.current = source;
    lastBars.current.clear();
    bucket.current = null;
    oldest.current = null;
    setLoading(true);
    chart.setLoadMoreDataCallback(({ type, data, callback }) => {
      if (cancelled || type === 'backward') return callback([], false);
      const end = data?.timestamp ?? Date.now();
      fetchPage(src, r, end)
        .then((page) => {
          if (cancelled) return callback([], false);
          const older = page.filter((b) => b.time < (oldest.current ?? end));
          if (older.length) oldest.current = older[0].time;
          callback(toDisplayBars(older, r).filter((b) => b.timestamp < end) as KLineData[], hasMore(page));
          const list = chart.getDataList();
          setShown({ bars: list.length, oldest: list[0]?.timestamp ?? 0 });
        })
        .catch((error) => {
          console.error('Failed to load more chart data:', error);
          callback([], false);
        });
    });
    fetchPage(src, r, Date.now())
      .then((page) => {
        if (cancelled) return;
        const bars = toDisplayBars(page, r);
        const filedUnder = tickerNow();
        if (bars.length) lastBars.current.set(barKey(filedUnder, r.display), page[page.length - 1]);
        if (page.length && r.fetch !== r.display) lastBars.current.set(barKey(filedUnder, r.fetch), page[page.length - 1]);
        oldest.current = page[0]?.time ?? null;
        bucket.current = r.fetch !== r.display ? openBucketOf(page, r) : null;
        chart.applyNewData(bars as KLineData[], hasMore(page));
        setShown({ bars: bars.length, oldest: bars[0]?.timestamp ?? 0 });
        paintLastPrice(chart);
      })
      .catch((error) => console.error('Failed to load chart data:', error))
      .finally(() => {
        if (!cancelled) setLoading(false);
      });
    return () => {
      cancelled = true;
    };
  }, [chart, marketId, spot, display, r, raw, mark, reconnects]);

  useEffect(() => {
    if (!chart || loading || !ticker) return;
    const listener = barKey(ticker, r.display);
    subscribeLiveBars(
      useAppStore,
      lastBars.current,
      { name: ticker, ticker },
      r.fetch,
      (candle) => {
        if (chart.getDataList().length === 0) return;
        const merged = mergeLiveCandle(bucket.current, candle, r);
        bucket.current = merged.bucket;
        lastBars.current.set(listener, candle);
        chart.updateData(merged.bar as KLineData);
        paintLastPrice(chart);
      },
      listener,
    );
    return () => unsubscribeLiveBars(listener);
  }, [chart, loading, ticker, r]);

  return { loading, priceDecimals: market?.price_decimals ?? 2, shown };
}

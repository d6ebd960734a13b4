// The second candle chart: the current market at the chosen resolution, with volume, the account's
// lines and quick orders.
import { dispose, init, type Chart } from 'klinecharts';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { colorTokens } from '../../../app/styles/colorTokens';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import type { ChartSection } from '../chart/chartSections';
import { KlineQuickOrders } from '../quickOrder/KlineQuickOrders';
import { ChartToolbar } from '../tvchart/toolbar/ChartToolbar';
import { useCandleSubscription } from '../tvchart/useChartSync';
import { klineChartStyles } from './klineStyles';
import { useKlineOverlays } from './overlays/useKlineOverlays';
import { useKlineFillMarks } from './overlays/useKlineFillMarks';
import { useCrosshairPrice } from './overlays/useCrosshairPrice';
import { useKlineData } from './useKlineData';
import './kline.css';

const VOLUME_PANE = 'volume-pane';

/** The main chart's type ids as this chart's styles: 0 bars, 2 and 3 a line area, anything else candles. */
export const klineCandleType = (chartType: number) => (chartType === 0 ? 'ohlc' : chartType === 2 || chartType === 3 ? 'area' : 'candle_solid');

function applyStyles(chart: Chart, chartType: number) {
  const area = { lineSize: 2, lineColor: '#5e85ff', backgroundColor: chartType === 3 ? '#5e86ff32' : 'transparent' };
  chart.setStyles({
    candle: {
      type: klineCandleType(chartType),
      bar: { compareRule: 'current_open' },
      area: { ...area, backgroundColor: [{ offset: 0, color: area.backgroundColor }, { offset: 1, color: area.backgroundColor }] },
      tooltip: { title: { size: 12, weight: 500 }, legend: { size: 12, weight: 500, marginLeft: 4, marginRight: 4 } },
    },
    indicator: { ohlc: { compareRule: 'current_open' }, tooltip: { title: { size: 12, weight: 500 }, legend: { size: 12, weight: 500, marginLeft: 4, marginRight: 4 } } },
  } as never);
  chart.setBarSpace(4);
}

/** The chart's picture on the panel's background; a chart that gives none fails. */
function klinePicture(chart: Chart): string {
  const url = chart.getConvertPictureUrl(true, 'png', colorTokens['gray-11']);
  if (!url) throw new Error('missing image');
  return url;
}

export function KlineChart({ onSelectSection }: { onSelectSection?: (s: ChartSection) => void }) {
  const { t } = useTranslation();
  const element = useRef<HTMLDivElement | null>(null);
  const [container, setContainer] = useState<HTMLDivElement | null>(null);
  const [chart, setChart] = useState<Chart | null>(null);
  const [chartType] = useLayoutPreference('chartType');
  const [auto, setAuto] = useState(true);
  const [atLatest, setAtLatest] = useState(true);

  useEffect(() => {
    const el = element.current;
    if (!el) return;
    const c = init(el, { styles: klineChartStyles, timezone: 'UTC' });
    if (!c) return;
    setChart(c);
    let frame = 0;
    const observer = new ResizeObserver(() => {
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => c.resize());
    });
    observer.observe(el);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame);
      setChart(null);
      // After the other hooks have taken their overlays and handlers off this chart.
      queueMicrotask(() => dispose(el));
    };
  }, []);

  const { loading, priceDecimals, shown } = useKlineData(chart);
  useCandleSubscription(chart !== null);
  const overlays = useKlineOverlays(chart);
  useKlineFillMarks(chart, loading);
  useCrosshairPrice(chart, priceDecimals);

  useEffect(() => {
    if (chart) applyStyles(chart, chartType);
  }, [chart, chartType]);
  useEffect(() => {
    chart?.setPrecision({ price: priceDecimals, volume: 0 });
  }, [chart, priceDecimals]);

  // The volume pane, made once the data are in, and again should a pane drag remove it.
  useEffect(() => {
    if (!chart || loading) return;
    const ensure = () => {
      if (chart.getIndicators({ paneId: VOLUME_PANE }).length > 0) return;
      chart.createIndicator('VOL', false, { id: VOLUME_PANE, height: 100, minHeight: 0, dragEnabled: true, state: 'normal' as never });
      chart.resize();
    };
    ensure();
    chart.subscribeAction('onPaneDrag' as never, ensure);
    return () => chart.unsubscribeAction('onPaneDrag' as never, ensure);
  }, [chart, loading]);

  // Whether the newest bar is in view.
  useEffect(() => {
    if (!chart) return;
    const check = () => {
      const n = chart.getDataList().length;
      setAtLatest(n === 0 || chart.getVisibleRange().realTo >= n);
    };
    chart.subscribeAction('onVisibleRangeChange' as never, check);
    return () => chart.unsubscribeAction('onVisibleRangeChange' as never, check);
  }, [chart]);

  const toggleAuto = () => {
    if (!chart) return;
    setAuto(!auto);
    try {
      freezeAxis(chart, auto);
    } catch (error) {
      console.error('Failed to switch the price axis:', error);
    }
  };
  const freezeAxis = (c: Chart, freeze: boolean) => {
    if (freeze) {
      c.setPaneOptions({ id: 'candle_pane', axis: { scrollZoomEnabled: false } as never });
    } else c.setPaneOptions({ id: 'candle_pane', axis: { name: 'normal', scrollZoomEnabled: true } as never });
    c.resize();
  };

  return (
    <div id="kline-chart-wrapper" className="qk-column">
      <ChartToolbar active="kline" onSelect={(s) => onSelectSection?.(s)} picture={chart ? async () => klinePicture(chart) : undefined} />
      <div
        id="kline-chart-container"
        className="qk-body"
        ref={setContainer}
        onWheel={(e) => {
          const axis = chart?.getSize('candle_pane', 'yAxis' as never);
          if (axis && e.nativeEvent.offsetX >= (container?.clientWidth ?? 0) - axis.width) setAuto(false);
        }}
      >
        {loading && <FullScreenLoader className="qk-loader" />}
        <KlineQuickOrders chart={chart} container={container} loading={loading} ready={chart !== null} />
        {!loading && (
          <div className="qk-buttons">
            <button type="button" className="qk-auto" aria-pressed={auto} data-testid="kline-auto" onClick={toggleAuto}>
              {t('auto')}
            </button>
            {!atLatest && (
              <button type="button" className="qk-latest" aria-label="Scroll to the newest bar" data-testid="kline-latest" onClick={() => chart?.scrollToRealTime(200)}>
                ›
              </button>
            )}
          </div>
        )}
        <div id="kline-chart" ref={element} className="qk-chart" data-loading={loading} data-bars={shown.bars} data-oldest={shown.oldest} data-overlays={overlays.map((o) => o.id).join(' ')} style={{ visibility: loading ? 'hidden' : 'visible', pointerEvents: loading ? 'none' : 'auto' }} />
      </div>
    </div>
  );
}

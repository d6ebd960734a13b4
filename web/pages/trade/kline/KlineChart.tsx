// The second candle chart: the current market at the chosen resolution, with volume, the account's
// lines and quick orders.
import { ActionType, dispose, DomPosition, type Chart } from 'klinecharts';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { colorTokens } from '../../../app/styles/colorTokens';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import type { ChartSection } from '../chart/chartSections';
import { KlineQuickOrders } from '../quickOrder/KlineQuickOrders';
import { ChartToolbar } from '../tvchart/toolbar/ChartToolbar';
import { useCandleFeed } from '../../../stream/connection/useFeeds';
import { initCandleChart } from './initChart';
import { useKlineOverlays } from './overlays/useKlineOverlays';
import { useKlineFillMarks } from './overlays/useKlineFillMarks';
import { useCrosshairPrice } from './overlays/useCrosshairPrice';
import { useKlineData } from './useKlineData';
import './kline.css';

const VOLUME_PANE = 'volume-pane';

/** The main chart's type ids as this chart's styles: 0 bars, 2 and 3 a line area, anything else candles. */
const klineCandleType = (chartType: number) => (chartType === 0 ? 'ohlc' : chartType === 2 || chartType === 3 ? 'area' : 'candle_solid');

function applyStyles(chart: Chart, chartType: number) {
  const area = { lineSize: 2, lineColor: '#5e85ff', backgroundColor: chartType === 3 ? '#5e86ff32' : 'transparent' };
  chart.setStyles({
    candle: {
      type: klineCandleType(chartType),
      bar: { compareRule: 'current_open' },
      area: {
        ...area,
        backgroundColor: [
          { offset: 0, color: area.backgroundColor },
          { offset: 1, color: area.backgroundColor },
        ],
      },
      tooltip: { title: { size: 12, weight: 500 }, legend: { size: 12, weight: 500, marginLeft: 4, marginRight: 4 } },
    },
    indicator: {
      ohlc: { compareRule: 'current_open' },
      tooltip: { title: { size: 12, weight: 500 }, legend: { size: 12, weight: 500, marginLeft: 4, marginRight: 4 } },
    },
    // The chart kit's declarations omit what it accepts here at run time.
  } as never);
  chart.setBarSpace(4);
}

const CANDLE_PANE = 'candle_pane';

interface AxisRange {
  from: number;
  to: number;
}
interface CandleAxis {
  getRange(): AxisRange;
  setRange(range: AxisRange): void;
}
// The library's public calls give no way to keep a range: every setPaneOptions turns automatic scaling
// back on, so a freeze sets the candle pane's axis to its own range directly.
const candleAxis = (chart: Chart) =>
  // The chart kit's declarations omit what it accepts here at run time.
  (chart as unknown as { getDrawPaneById(id: string): { getAxisComponent(): CandleAxis } | null })
    .getDrawPaneById(CANDLE_PANE)
    ?.getAxisComponent() ?? null;

/** Freezes the price axis at its current range, or gives it back its default, automatic scale. */
function setPriceAxisAuto(chart: Chart, auto: boolean) {
  if (auto) chart.setPaneOptions({ id: CANDLE_PANE, axis: { name: 'normal' } });
  else {
    const axis = candleAxis(chart);
    axis?.setRange({ ...axis.getRange() });
  }
  chart.resize();
}

/** Whether a page point lies on the candle pane's price axis. */
function isOnPriceAxis(chart: Chart, el: HTMLElement, clientX: number, clientY: number): boolean {
  const pane = chart.getSize(CANDLE_PANE);
  const axis = chart.getSize(CANDLE_PANE, DomPosition.YAxis);
  if (!pane || !axis || axis.width <= 0) return false;
  const box = el.getBoundingClientRect();
  const x = clientX - box.left;
  const y = clientY - box.top;
  return x >= axis.left && x <= axis.left + axis.width && y >= pane.top && y <= pane.top + pane.height;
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
    const c = initCandleChart(el);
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
  useCandleFeed(chart !== null);
  const overlays = useKlineOverlays(chart);
  useKlineFillMarks(chart, loading);
  useCrosshairPrice(chart, priceDecimals);
  // A full load hands the library new data, which scales the axis automatically again.
  useEffect(() => {
    if (loading) setAuto(true);
  }, [loading]);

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
      // The pane state is a const enum of the kit's declarations, which a module build cannot name.
      chart.createIndicator('VOL', false, { id: VOLUME_PANE, height: 100, minHeight: 0, dragEnabled: true, state: 'normal' as never });
      chart.resize();
    };
    ensure();
    chart.subscribeAction(ActionType.OnPaneDrag, ensure);
    return () => chart.unsubscribeAction(ActionType.OnPaneDrag, ensure);
  }, [chart, loading]);

  // Whether the newest bar is in view.
  useEffect(() => {
    if (!chart) return;
    const check = () => {
      const n = chart.getDataList().length;
      setAtLatest(n === 0 || chart.getVisibleRange().realTo >= n);
    };
    chart.subscribeAction(ActionType.OnVisibleRangeChange, check);
    return () => chart.unsubscribeAction(ActionType.OnVisibleRangeChange, check);
  }, [chart]);

  const toggleAuto = () => {
    if (!chart) return;
    try {
      setPriceAxisAuto(chart, !auto);
      setAuto(!auto);
    } catch (error) {
      console.error('Failed to switch the price axis:', error);
    }
  };
  // The library scales the axis by hand after a press, touch or wheel on it, and back on a double click.
  const onAxis = (e: { clientX: number; clientY: number }) =>
    chart !== null && element.current !== null && isOnPriceAxis(chart, element.current, e.clientX, e.clientY);

  return (
    <div id="kline-chart-wrapper" className="qk-column">
      <ChartToolbar active="kline" onSelect={(s) => onSelectSection?.(s)} picture={chart ? async () => klinePicture(chart) : undefined} />
      <div
        id="kline-chart-container"
        className="qk-body"
        // Pointer gestures on the price axis; the toolbar's controls are the keyboard's way.
        role="presentation"
        ref={setContainer}
        onWheel={(e) => onAxis(e) && setAuto(false)}
        onMouseDown={(e) => onAxis(e) && setAuto(false)}
        onTouchStart={(e) => e.touches.length > 0 && onAxis(e.touches[0]) && setAuto(false)}
        onDoubleClick={(e) => onAxis(e) && setAuto(true)}
      >
        {loading && <FullScreenLoader className="qk-loader" />}
        <KlineQuickOrders chart={chart} container={container} loading={loading} ready={chart !== null} />
        {!loading && (
          <div className="qk-buttons">
            <button type="button" className="qk-auto" aria-pressed={auto} data-testid="kline-auto" onClick={toggleAuto}>
              {t('auto')}
            </button>
            {!atLatest && (
              <button
                type="button"
                className="qk-latest"
                aria-label="Scroll to the newest bar"
                data-testid="kline-latest"
                onClick={() => chart?.scrollToRealTime(200)}
              >
                ›
              </button>
            )}
          </div>
        )}
        <div
          id="kline-chart"
          ref={element}
          className="qk-chart"
          data-loading={loading}
          data-bars={shown.bars}
          data-oldest={shown.oldest}
          data-overlays={overlays.map((o) => o.id).join(' ')}
          style={{ visibility: loading ? 'hidden' : 'visible', pointerEvents: loading ? 'none' : 'auto' }}
        />
      </div>
    </div>
  );
}

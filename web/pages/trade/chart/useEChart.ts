import { LineChart } from 'echarts/charts';
import { GridComponent, LegendComponent, MarkAreaComponent, MarkLineComponent, TooltipComponent } from 'echarts/components';
import * as echarts from 'echarts/core';
import { CanvasRenderer } from 'echarts/renderers';
import { useCallback, useEffect, useRef } from 'react';

// Only what the trade page's charts draw: line series, their axes, legend, tooltip and marks.
echarts.use([LineChart, GridComponent, LegendComponent, TooltipComponent, MarkLineComponent, MarkAreaComponent, CanvasRenderer]);

type Option = echarts.EChartsCoreOption;

/**
 * Mounts a chart on the element the returned ref is attached to; every new option object
 * replaces the old one whole, and the tooltip is shown again where the pointer last was.
 */
export function useEChart(option: Option | null, { onLegendSelectChanged }: { onLegendSelectChanged?: (selected: Record<string, boolean>) => void } = {}) {
  const chart = useRef<echarts.ECharts | null>(null);
  const pointer = useRef<{ x: number; y: number } | null>(null);
  const observer = useRef<ResizeObserver | null>(null);
  const legend = useRef(onLegendSelectChanged);
  legend.current = onLegendSelectChanged;

  const ref = useCallback((el: HTMLDivElement | null) => {
    observer.current?.disconnect();
    chart.current?.dispose();
    chart.current = null;
    if (!el) return;
    const c = echarts.init(el, undefined, { renderer: 'canvas' });
    chart.current = c;
    c.getZr().on('mousemove', (e) => {
      pointer.current = { x: e.offsetX, y: e.offsetY };
    });
    c.getZr().on('globalout', () => {
      pointer.current = null;
    });
    c.on('legendselectchanged', (e) => legend.current?.((e as { selected: Record<string, boolean> }).selected));
    if (typeof ResizeObserver !== 'undefined') {
      observer.current = new ResizeObserver(() => c.resize());
      observer.current.observe(el);
    }
  }, []);

  useEffect(() => {
    const c = chart.current;
    if (!c || !option) return;
    c.setOption(option, { notMerge: true, lazyUpdate: true });
    if (pointer.current) c.dispatchAction({ type: 'showTip', x: pointer.current.x, y: pointer.current.y });
  }, [option]);

  useEffect(
    () => () => {
      observer.current?.disconnect();
      chart.current?.dispose();
    },
    [],
  );
  return ref;
}

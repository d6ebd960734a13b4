import { LineChart } from 'echarts/charts';
import { GridComponent, LegendComponent, MarkAreaComponent, MarkLineComponent, TooltipComponent } from 'echarts/components';
import * as echarts from 'echarts/core';
import { CanvasRenderer } from 'echarts/renderers';
import { useCallback, useEffect, useRef } from 'react';

// Only what the trade page's charts draw: line series, their axes, legend, tooltip and marks.
echarts.use([LineChart, GridComponent, LegendComponent, TooltipComponent, MarkLineComponent, MarkAreaComponent, CanvasRenderer]);

type Option = echarts.EChartsCoreOption;

const axis = {
  axisLine: { show: true, lineStyle: { color: '#666666' } },
  axisTick: { show: true, lineStyle: { color: '#666666' } },
  axisLabel: { show: true, color: '#aaaaaa' },
  splitLine: { show: false },
  splitArea: { show: false },
};

/** The "chalk" theme on a faint panel, its tooltip kept above the page's overlays. */
const CHALK_THEME = {
  color: ['#fc97af', '#87f7cf', '#f7f494', '#72ccff', '#f7c5a0', '#d4a4eb', '#d2f5a6', '#76f2f2'],
  backgroundColor: 'rgb(255 255 255 / 0.05)',
  categoryAxis: axis,
  valueAxis: axis,
  logAxis: axis,
  timeAxis: axis,
  legend: { textStyle: { color: '#999999' } },
  tooltip: { className: 'z-10!' },
};
echarts.registerTheme('chalk', CHALK_THEME);

/**
 * Mounts a chart on the element the returned ref is attached to; every new option object
 * replaces the old one whole, and the tooltip is shown again where the pointer last was.
 */
export function useChartTooltip(
  option: Option | null,
  { onLegendSelectChanged }: { onLegendSelectChanged?: (selected: Record<string, boolean>) => void } = {},
) {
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
    const c = echarts.init(el, 'chalk', { renderer: 'canvas' });
    chart.current = c;
    c.getZr().on('mousemove', (e) => {
      pointer.current = { x: e.offsetX, y: e.offsetY };
    });
    c.getZr().on('globalout', () => {
      pointer.current = null;
    });
    // echarts types its event payloads loosely; a legend event carries `selected`.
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

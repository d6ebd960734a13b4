import { BarChart, LineChart, TreemapChart } from 'echarts/charts';
import { DataZoomComponent, GridComponent, LegendComponent, MarkLineComponent, TooltipComponent } from 'echarts/components';
import * as echarts from 'echarts/core';
import { SVGRenderer } from 'echarts/renderers';
import { useCallback, useEffect, useRef } from 'react';

// Only what the information pages draw; the module loads with their route chunk.
echarts.use([
  BarChart,
  LineChart,
  TreemapChart,
  GridComponent,
  LegendComponent,
  TooltipComponent,
  MarkLineComponent,
  DataZoomComponent,
  SVGRenderer,
]);

export type ChartOption = echarts.EChartsCoreOption;

/** An SVG chart that fills its panel; a new option replaces the old one whole. */
export function InfoChart({ option, height = 260, testId }: { option: ChartOption; height?: number; testId?: string }) {
  const chart = useRef<echarts.ECharts | null>(null);
  const observer = useRef<ResizeObserver | null>(null);
  const ref = useCallback((el: HTMLDivElement | null) => {
    observer.current?.disconnect();
    chart.current?.dispose();
    chart.current = null;
    if (!el) return;
    chart.current = echarts.init(el, undefined, { renderer: 'svg' });
    if (typeof ResizeObserver !== 'undefined') {
      observer.current = new ResizeObserver(() => chart.current?.resize());
      observer.current.observe(el);
    }
  }, []);
  useEffect(() => {
    chart.current?.setOption(option, { notMerge: true });
  }, [option]);
  useEffect(
    () => () => {
      observer.current?.disconnect();
      chart.current?.dispose();
    },
    [],
  );
  return <div ref={ref} className="qi-chart" style={{ height }} data-testid={testId} />;
}

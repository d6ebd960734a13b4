// Draws one portfolio chart option with ECharts (SVG), loaded in its own chunk with only the parts it uses.
import { BarChart, LineChart } from 'echarts/charts';
import {
  DataZoomComponent,
  GridComponent,
  LegendComponent,
  MarkLineComponent,
  TooltipComponent,
  VisualMapComponent,
} from 'echarts/components';
import * as echarts from 'echarts/core';
import { SVGRenderer } from 'echarts/renderers';
import { useCallback, useEffect, useRef, useState } from 'react';
import { atWidth } from './chartOptions';

echarts.use([
  BarChart,
  LineChart,
  GridComponent,
  LegendComponent,
  TooltipComponent,
  MarkLineComponent,
  DataZoomComponent,
  VisualMapComponent,
  SVGRenderer,
]);

export default function PortfolioChart({ option, dataTestId }: { option: object; dataTestId?: string }) {
  const chart = useRef<echarts.ECharts | null>(null);
  const observer = useRef<ResizeObserver | null>(null);
  const [width, setWidth] = useState<number | null>(null);
  const ref = useCallback((el: HTMLDivElement | null) => {
    observer.current?.disconnect();
    chart.current?.dispose();
    chart.current = null;
    if (!el) return;
    chart.current = echarts.init(el, undefined, { renderer: 'svg' });
    observer.current = new ResizeObserver(() => {
      chart.current?.resize();
      setWidth(el.clientWidth);
    });
    observer.current.observe(el);
  }, []);
  useEffect(() => {
    // A failure in the chart library leaves the chart as it was rather than the page.
    try {
      // echarts types its option loosely; only the axis is reshaped here.
      chart.current?.setOption(atWidth(option as { xAxis?: object }, width) as echarts.EChartsCoreOption, { notMerge: true });
    } catch {
      console.error('Portfolio chart: the option could not be drawn');
    }
  }, [option, width]);
  useEffect(
    () => () => {
      observer.current?.disconnect();
      chart.current?.dispose();
    },
    [],
  );
  return <div ref={ref} className="qp-chart" data-testid={dataTestId} />;
}

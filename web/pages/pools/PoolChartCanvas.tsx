import { BarChart, LineChart } from 'echarts/charts';
import { GridComponent, TooltipComponent } from 'echarts/components';
import * as echarts from 'echarts/core';
import { CanvasRenderer } from 'echarts/renderers';
import { useEffect, useRef } from 'react';
import type { ChartPoint } from './PoolChart';

// Only a line or bars over time with their axes and tooltip.
echarts.use([BarChart, LineChart, GridComponent, TooltipComponent, CanvasRenderer]);

export default function PoolChartCanvas({
  points,
  format,
  kind = 'line',
}: {
  points: ChartPoint[];
  format: (v: number) => string;
  kind?: 'line' | 'bar';
}) {
  const el = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!el.current) return;
    const chart = echarts.init(el.current, undefined, { renderer: 'canvas' });
    chart.setOption({
      grid: { left: 64, right: 16, top: 16, bottom: 32 },
      tooltip: { trigger: 'axis', valueFormatter: (v: unknown) => format(Number(v)) },
      xAxis: { type: 'time' },
      yAxis: {
        type: 'value',
        scale: true,
        axisLabel: { formatter: (v: number) => format(v) },
        splitLine: { lineStyle: { color: 'rgba(128,128,128,0.2)' } },
      },
      // A short series shows its points, or a single one would draw nothing.
      series: [
        kind === 'bar'
          ? { type: 'bar', data: points.map(([x, y]) => ({ value: [x, y], itemStyle: { color: y < 0 ? '#e5484d' : '#30a46c' } })) }
          : {
              type: 'line',
              showSymbol: points.length < 30,
              data: points,
              lineStyle: { color: '#6c7cff' },
              itemStyle: { color: '#6c7cff' },
              areaStyle: { opacity: 0.08 },
            },
      ],
    });
    const observer = typeof ResizeObserver !== 'undefined' ? new ResizeObserver(() => chart.resize()) : null;
    observer?.observe(el.current);
    return () => {
      observer?.disconnect();
      chart.dispose();
    };
  }, [points, format, kind]);
  return <div ref={el} className="q-pool-chart-canvas" />;
}

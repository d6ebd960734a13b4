// @vitest-environment jsdom
import { render } from '@testing-library/react';
import * as echarts from 'echarts/core';
import { useChartTooltip } from './useEChart';

function Probe({ option }: { option: Record<string, unknown> }) {
  return <div data-testid="c" ref={useChartTooltip(option)} style={{ width: 300, height: 200 }} />;
}

test('charts draw on the "chalk" theme: faint background, tooltip above overlays, no split lines', () => {
  const { getByTestId } = render(
    <Probe option={{ xAxis: { type: 'value' }, yAxis: { type: 'value' }, tooltip: {}, series: [{ type: 'line', data: [[1, 2]] }] }} />,
  );
  const chart = echarts.getInstanceByDom(getByTestId('c'))!;
  const option = chart.getOption() as {
    backgroundColor: string;
    tooltip: { className: string }[];
    yAxis: { splitLine: { show: boolean } }[];
  };
  expect(option.backgroundColor).toBe('rgb(255 255 255 / 0.05)');
  expect(option.tooltip[0].className).toBe('z-10!');
  expect(option.yAxis[0].splitLine.show).toBe(false);
});

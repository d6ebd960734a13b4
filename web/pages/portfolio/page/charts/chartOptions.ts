// The portfolio charts' ECharts options: one look shared by the bar, line and equity-split charts.
import type { DateFormatName } from '../../../../core/format/dateFormats';
import { formatInDateOrder } from '../../../../stream/shaping/dates';
import { niceAxisTicks } from '../../frame/niceAxisTicks';

export type Series = [Date, number][];
export type Formatter = (value: number, increment: number) => string;
/** What the time-axis labels follow: the chosen timeline and the user's date order. */
export type TimeAxis = { timeline: string; dateOrder: string };
const COLOURS = { gray3: '#B4B4B6', gray5: '#828285', gray8: '#38383D', green5: '#32D695', red5: '#FF4C61', blue7: '#5E85FF' };

export function axisRange(values: readonly number[]) {
  const finite = values.filter(Number.isFinite);
  if (finite.length === 0) return { yMin: 0, yMax: 1, increment: 1 };
  const { prettyMin, prettyMax, increment } = niceAxisTicks(Math.min(...finite), Math.max(...finite));
  return { yMin: prettyMin, yMax: prettyMax, increment };
}

const DAY_MS = 86_400_000;

/** The time-axis label format: hours within a day's timeline, the day too under six days, else month and day. */
export function getTimeAxisFormat(range: { xMin: Date | number; xMax: Date | number }, timeline: string): DateFormatName {
  if (timeline === '1d') return 'HOUR_MINUTE';
  return Number(range.xMax) - Number(range.xMin) < 6 * DAY_MS ? 'DAY_HOUR_MINUTE' : 'MONTH_DAY';
}

const timeLabel = (data: Series, axis: TimeAxis | undefined) => {
  if (!axis) return undefined;
  const key = getTimeAxisFormat({ xMin: data[0]?.[0] ?? 0, xMax: data[data.length - 1]?.[0] ?? 0 }, axis.timeline);
  return (ms: number) => formatInDateOrder(ms, key, axis.dateOrder);
};

const tooltipHtml = (date: Date, name: string, value: string, up: boolean) =>
  `<div style="border-left:3px solid ${up ? COLOURS.green5 : COLOURS.red5};padding-left:6px">${date.toLocaleString(undefined, { hour12: false })}<br/>${name}: ${value}</div>`;

function base(increment: number, yAxisFormatter: Formatter, xLabel?: (ms: number) => string) {
  return {
    animation: false,
    backgroundColor: 'transparent',
    textStyle: { fontFamily: 'Inter' },
    grid: { left: 12, right: 12, top: 10, bottom: 30, containLabel: true },
    dataZoom: [{ type: 'inside', xAxisIndex: 0, start: 0, end: 100, minSpan: 10, zoomOnMouseWheel: true, moveOnMouseMove: true }],
    xAxis: {
      type: 'time',
      axisLine: { lineStyle: { color: '#666666' }, onZero: false },
      axisTick: { show: false },
      splitLine: { show: false },
      axisLabel: { color: COLOURS.gray5, fontSize: 10, ...(xLabel ? { formatter: xLabel } : {}) },
    },
    yAxis: {
      type: 'value',
      position: 'right',
      splitNumber: 4,
      scale: true,
      splitLine: { show: false },
      axisLabel: { color: COLOURS.gray5, fontSize: 10, formatter: (v: number) => yAxisFormatter(v, increment) },
    },
  };
}

export function barOption(data: Series, name: string, tooltip: Formatter, yAxis: Formatter, timeAxis?: TimeAxis) {
  const { increment } = axisRange(data.map(([, v]) => v));
  return {
    ...base(increment, yAxis, timeLabel(data, timeAxis)),
    tooltip: {
      trigger: 'axis',
      confine: true,
      backgroundColor: COLOURS.gray8,
      borderWidth: 0,
      padding: 3,
      textStyle: { color: COLOURS.gray3 },
      formatter: (p: { value: [Date, number] }[]) =>
        tooltipHtml(p[0].value[0], name, tooltip(p[0].value[1], increment), p[0].value[1] >= 0),
    },
    series: [
      { type: 'bar', name, data: data.map(([d, v]) => ({ value: [d, v], itemStyle: { color: v >= 0 ? COLOURS.green5 : COLOURS.red5 } })) },
    ],
  };
}

/** A level of the line chart against its reference, as the left axis labels it: +25.0% for 50 against 200. */
export const referencePercent = (value: number, reference: number) => {
  const pct = (100 * value) / reference;
  return `${pct >= 0 ? '+' : ''}${pct.toFixed(1)}%`;
};

/** Time-axis splits for a chart's width: 8 until it is measured, then 6 from 520 px and 4 below. */
export const timeSplits = (width: number | null) => (width === null ? 8 : width >= 520 ? 6 : 4);

/** The option drawn at a measured width: only the time axis's split count changes with it. */
export function atWidth<T extends { xAxis?: object }>(option: T, width: number | null): T {
  return option.xAxis ? { ...option, xAxis: { ...option.xAxis, splitNumber: timeSplits(width) } } : option;
}

export function lineOption(data: Series, name: string, tooltip: Formatter, yAxis: Formatter, referenceValue?: number, timeAxis?: TimeAxis) {
  const { yMin, yMax, increment } = axisRange(data.map(([, v]) => v));
  const threshold = Number.isFinite(-0.0025 * (yMax - yMin)) ? -0.0025 * (yMax - yMin) : -1;
  const common = base(increment, yAxis, timeLabel(data, timeAxis));
  const withReference = referenceValue !== undefined && referenceValue !== 0 && Number.isFinite(referenceValue);
  return {
    ...common,
    // The percentage axis rides on an invisible copy of the series, so both axes span the same values.
    ...(withReference
      ? {
          yAxis: [
            common.yAxis,
            {
              type: 'value',
              position: 'left',
              splitNumber: 4,
              scale: true,
              splitLine: { show: false },
              axisLabel: { color: COLOURS.gray5, fontSize: 10, formatter: (v: number) => referencePercent(v, referenceValue) },
            },
          ],
        }
      : {}),
    // Bounded pieces: an open-ended piece breaks the line's gradient in the chart library.
    visualMap: {
      type: 'piecewise',
      show: false,
      dimension: 1,
      seriesIndex: 0,
      pieces: [
        { gte: threshold, lte: Number.MAX_SAFE_INTEGER, color: COLOURS.green5 },
        { gte: -Number.MAX_SAFE_INTEGER, lt: threshold, color: COLOURS.red5 },
      ],
    },
    tooltip: {
      trigger: 'axis',
      confine: true,
      backgroundColor: COLOURS.gray8,
      borderWidth: 0,
      padding: 3,
      textStyle: { color: COLOURS.gray3 },
      formatter: (p: { value: [Date, number] }[]) => tooltipHtml(p[0].value[0], name, tooltip(p[0].value[1], increment), p[0].value[1] > 0),
    },
    series: [
      {
        type: 'line',
        name,
        showSymbol: false,
        lineStyle: { width: 2 },
        areaStyle: { opacity: 0.05 },
        data,
        markLine: {
          silent: true,
          symbol: 'none',
          label: { show: false },
          lineStyle: { color: '#ffffff20', width: 1, type: 'dashed' },
          data: [{ yAxis: 0 }],
        },
      },
      ...(withReference
        ? [
            {
              type: 'line',
              name,
              yAxisIndex: 1,
              showSymbol: false,
              silent: true,
              tooltip: { show: false },
              lineStyle: { opacity: 0 },
              data,
            },
          ]
        : []),
    ],
  };
}

export function equityOption(
  spot: Series,
  perps: Series,
  names: [string, string],
  tooltip: Formatter,
  yAxis: Formatter,
  timeAxis?: TimeAxis,
) {
  const perpsAt = new Map(perps.map(([d, v]) => [d.getTime(), v]));
  const { increment } = axisRange(spot.map(([d, v]) => v + (perpsAt.get(d.getTime()) ?? 0)));
  return {
    ...base(increment, yAxis, timeLabel(spot, timeAxis)),
    legend: { bottom: 0, textStyle: { color: COLOURS.gray3, fontSize: 10 }, data: names },
    tooltip: {
      trigger: 'axis',
      confine: true,
      backgroundColor: COLOURS.gray8,
      borderWidth: 0,
      padding: 3,
      textStyle: { color: COLOURS.gray3 },
      formatter: (p: { value: [Date, number]; seriesName: string; color: string }[]) => {
        const total = p.reduce((s, x) => s + (x.value[1] ?? 0), 0);
        return [
          p[0].value[0].toLocaleString(undefined, { hour12: false }),
          `Total: ${tooltip(total, increment)}`,
          ...p.map((x) => `<span style="color:${x.color}">●</span> ${x.seriesName}: ${tooltip(x.value[1] ?? 0, increment)}`),
        ].join('<br/>');
      },
    },
    series: [
      {
        type: 'line',
        name: names[0],
        stack: 'equity',
        showSymbol: false,
        lineStyle: { width: 1 },
        color: COLOURS.green5,
        areaStyle: { opacity: 0.1 },
        data: spot,
      },
      {
        type: 'line',
        name: names[1],
        stack: 'equity',
        showSymbol: false,
        lineStyle: { width: 1 },
        color: COLOURS.blue7,
        areaStyle: { opacity: 0.1 },
        data: perps,
      },
    ],
  };
}

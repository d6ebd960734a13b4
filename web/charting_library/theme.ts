// The kit's own dark look; the client's colours arrive on top of it through the widget's overrides.
import type { DeepPartial, Styles } from 'klinecharts';

const TEXT = '#f3f3f3';
const MUTED = '#828285';
const dashed = { style: 'dashed', dashedValue: [1, 1], color: MUTED };
const label = { color: TEXT, backgroundColor: '#1f1f24', borderColor: '#1f1f24', size: 10 };
const axis = { axisLine: { color: '#38383d' }, tickLine: { color: '#38383d' }, tickText: { color: '#b4b4b6', size: 10 } };

export const kitTheme = {
  grid: {
    show: true,
    horizontal: { show: true, style: 'solid', color: '#2b2b30' },
    vertical: { show: true, style: 'solid', color: '#2b2b30' },
  },
  candle: {
    type: 'candle_solid',
    bar: {
      upColor: '#32d695',
      downColor: '#ff4c61',
      noChangeColor: MUTED,
      upBorderColor: '#17a970',
      downBorderColor: '#cd2e42',
      noChangeBorderColor: MUTED,
      upWickColor: '#17a970',
      downWickColor: '#cd2e42',
      noChangeWickColor: MUTED,
    },
    tooltip: { text: { color: TEXT, size: 10 } },
    priceMark: { last: { show: true, line: { show: true, style: 'dashed', dashedValue: [1, 1] }, text: { size: 10 } } },
  },
  xAxis: { size: 32, ...axis },
  yAxis: { size: 64, ...axis },
  crosshair: { horizontal: { line: dashed, text: label }, vertical: { line: dashed, text: label } },
} as DeepPartial<Styles>;

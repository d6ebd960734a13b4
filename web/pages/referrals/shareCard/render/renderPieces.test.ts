import { getShareCardBackgroundImages, shareCardBackgrounds } from './backgrounds';
import { CARD_COLORS, getShareValueColor, pickPnlColor } from './palette';
import { buildPnlBarOption } from './pnlBarOption';

const kit = { blue: 'b', green: 'g', red: 'r' };

test.each([
  [null, 'b', CARD_COLORS.gray0],
  [undefined, 'b', CARD_COLORS.gray0],
  [0, 'b', CARD_COLORS.gray0],
  [0.01, 'g', CARD_COLORS.green4],
  [-3, 'r', CARD_COLORS.red5],
])('value %s picks background %s and colour %s', (value, picture, colour) => {
  expect(pickPnlColor(kit, value)).toBe(picture);
  expect(getShareValueColor(value)).toBe(colour);
});

test('every theme has three colour pictures per device class', () => {
  expect(shareCardBackgrounds[0]).toBe('none');
  expect(getShareCardBackgroundImages('eva', true)).toEqual([
    { id: 'eva-blue', url: '/sharable-card-bgs/mobile/eva-blue.png', colour: 'blue' },
    { id: 'eva-green', url: '/sharable-card-bgs/mobile/eva-green.png', colour: 'green' },
    { id: 'eva-red', url: '/sharable-card-bgs/mobile/eva-red.png', colour: 'red' },
  ]);
  expect(getShareCardBackgroundImages('none', false)[1].url).toBe('/sharable-card-bgs/desktop/none-green.png');
});

describe('the PnL bar option', () => {
  type Bar = { value: [number, number]; itemStyle: { color: string } };
  const bars = (option: ReturnType<typeof buildPnlBarOption>) => option.series[0].data as Bar[];

  test('ten deltas give twenty bars, the first ten transparent and evenly before the real ones', () => {
    const deltas = Array.from({ length: 10 }, (_, i) => [1000 + i * 60, i % 2 ? -i : i] as [number, number]);
    const data = bars(buildPnlBarOption(deltas));
    expect(data).toHaveLength(20);
    expect(data.slice(0, 10).every((b) => b.itemStyle.color === 'rgba(0,0,0,0)' && b.value[1] === 0)).toBe(true);
    expect(data.slice(0, 10).map((b) => b.value[0])).toEqual(Array.from({ length: 10 }, (_, k) => 1000 - (10 - k) * 60));
    expect(data[10].itemStyle.color).toBe(CARD_COLORS.green12);
    expect(data[11].itemStyle.color).toBe(CARD_COLORS.red12);
  });

  test('range is 1.03 of the largest magnitude; a single pair steps by an hour; axes hidden, no animation', () => {
    const option = buildPnlBarOption([[7200, -100]]);
    expect(option.yAxis).toMatchObject({ min: -103, max: 103, show: false });
    expect(bars(option)[0].value).toEqual([3600, 0]);
    expect(option).toMatchObject({
      animation: false,
      backgroundColor: 'transparent',
      grid: { left: 0, right: 0, bottom: 0, top: 10 },
      xAxis: { show: false },
    });
    expect(option.series[0].name).toBe('PnL');
  });

  test('no deltas give no bars', () => expect(bars(buildPnlBarOption([]))).toEqual([]));
});

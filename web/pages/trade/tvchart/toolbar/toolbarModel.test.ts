import { chartElements, chartTypeEntry, elementChanges, moreTriggerText, orderDisplayed, toggleDisplayed } from './toolbarModel';
import { scrollEdges } from './useScrollEdges';

test('displayed resolutions follow the supported order, unknown ids last in stored order', () => {
  expect(orderDisplayed(['240', 'x', '5', '1D', 'y'])).toEqual(['5', '240', '1D', 'x', 'y']);
  expect(toggleDisplayed(['5', '15'], '1')).toEqual(['5', '15', '1']);
  expect(toggleDisplayed(['5', '15'], '5')).toEqual(['15']);
});

test.each([
  ['120', ['5', '60'], '2h'],
  ['60', ['5', '60'], 'More'],
  ['7', ['5'], '7'],
])('more menu trigger for %s over %j shows %s', (current, displayed, text) => {
  expect(moreTriggerText(current, displayed, 'More')).toBe(text);
});

test.each([
  [
    false,
    true,
    [
      'showQuickMarketOrder',
      'showQuickLimitOrder',
      'showBuySellMarks',
      'showOrderLines',
      'showPositionLine',
      'showLiquidationLine',
      'showMarkPriceChartLine',
      'showRawPrices',
      'showMarkPriceCandles',
    ],
  ],
  [true, true, ['showQuickMarketOrder', 'showQuickLimitOrder', 'showBuySellMarks', 'showOrderLines', 'showRawPrices']],
  [false, false, ['showMarkPriceChartLine', 'showRawPrices', 'showMarkPriceCandles']],
])('chart elements on spot=%s, canTrade=%s', (isSpot, canTrade, settings) => {
  expect(chartElements(isSpot, canTrade).map((e) => e.setting)).toEqual(settings);
});

test.each([
  ['showPositionLine', false, { showPositionLine: false, showLiquidationLine: false }],
  ['showPositionLine', true, { showPositionLine: true }],
  ['showRawPrices', true, { showRawPrices: true, showMarkPriceCandles: false }],
  ['showMarkPriceCandles', true, { showMarkPriceCandles: true, showRawPrices: false }],
  ['showRawPrices', false, { showRawPrices: false }],
] as const)('switching %s to %s writes %o', (setting, value, changes) => {
  expect(elementChanges(setting, value)).toEqual(changes);
});

test('an unknown chart type shows as Bars', () => {
  expect(chartTypeEntry(42)[0]).toBe('Bars');
  expect(chartTypeEntry(9)[0]).toBe('Hollow candles');
});

describe('the mobile strip arrows', () => {
  test.each([
    ['at the start with more to the right', 0, 500, 300, { left: false, right: true }],
    ['in the middle', 100, 500, 300, { left: true, right: true }],
    ['at the end', 200, 500, 300, { left: true, right: false }],
    ['one pixel from either edge counts as the edge', 1, 302, 300, { left: false, right: false }],
    ['nothing to scroll', 0, 300, 300, { left: false, right: false }],
  ])('%s', (_, scrollLeft, scrollWidth, clientWidth, expected) => {
    expect(scrollEdges(scrollLeft, scrollWidth, clientWidth)).toEqual(expected);
  });
});

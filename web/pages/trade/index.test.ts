import * as trade from './index';

// The names other features build on.
test('the trade page exports what its neighbours use', () => {
  const names = [
    'ActionFormDisplayMode', 'aggregateBars', 'alignToResolution', 'FundingPanel', 'MarketDetailsPanel', 'getSvgStrokeWidth',
    'getTableColumnOptions', 'mergeColumnVisibility', 'getColumnVisibility', 'klineChartStyles', 'MarginCallBanner', 'MarketSelector',
    'measureLabelWidth', 'OrderDetailsRows', 'OrderSizeWarning', 'PriceChangeReference', 'KLINE_Y_AXIS_WIDTH', 'KLINE_PILL_CLASS',
    'KLINE_TOOLTIP_GAP', 'KLINE_LABEL_FONT_SIZE', 'toKlineBar', 'toSupportedResolution', 'TradeGrid', 'MobileTradeLayout', 'DepthChart',
    'TradePage', 'useLayoutStore', 'useLayoutPreference', 'useMarketStreams', 'usePrefillRepeatOrder', 'useRfqAvailability',
    'useRfqTabGuard', 'MarginCallToast', 'klineTooltipLegend', 'getKlineBarColor', 'svgIconCache', 'buildRollDisplay',
  ];
  expect(names.filter((n) => (trade as Record<string, unknown>)[n] === undefined)).toEqual([]);
});

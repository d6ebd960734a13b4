// The options the main chart's widget is built with.
import { chartFonts, colorTokens } from '../../../app/styles/colorTokens';
import type { KitDatafeed, WidgetOptions } from '../../../charting_library/types';

// Taken once: the kit shows times in the viewer's own zone.
const BROWSER_TIME_ZONE = Intl.DateTimeFormat().resolvedOptions().timeZone;

const DISABLED = [
  'save_shortcut',
  'symbol_info',
  'symbol_search_hot_key',
  'show_symbol_logo_in_legend',
  'header_widget',
  'header_symbol_search',
  'header_undo_redo',
  'header_settings',
  'header_saveload',
  'watchlist_sections',
  'watchlist_context_menu',
  'watchlist_import_export',
  'watchlist_cross_tab_sync',
  'watchlist_export_import',
  'display_market_status',
  'add_to_watchlist',
  'show_interval_dialog_on_key_press',
  'uppercase_instrument_names',
  'border_around_the_chart',
  'go_to_date',
  'timeframes_toolbar',
  'open_account_manager',
  'trading_account_manager',
  'order_panel',
  'popup_hints',
  'drawing_templates',
];
const ENABLED = [
  'side_toolbar_in_fullscreen_mode',
  'header_in_fullscreen_mode',
  'show_dom_first_time',
  'hide_right_toolbar',
  'hide_right_toolbar_tabs',
  'show_exchange_logos',
  'show_symbol_logos',
];

const chartWidgetOverrides = {
  'paneProperties.crossHairProperties.style': 1,
  'paneProperties.legendProperties.showBarChange': false,
  'paneProperties.backgroundType': 'solid',
  'paneProperties.background': colorTokens['gray-11'],
  'mainSeriesProperties.style': 1,
  'mainSeriesProperties.statusViewStyle.symbolTextSource': 'ticker',
  'mainSeriesProperties.candleStyle.upColor': colorTokens['green-5'],
  'mainSeriesProperties.candleStyle.downColor': colorTokens['red-5'],
  'scalesProperties.textColor': colorTokens['gray-0'],
  'scalesProperties.backgroundColor': colorTokens['gray-11'],
  'scalesProperties.fontSize': 10,
};

const PLUS_BUTTON_ITEM = 'Chart.Crosshair.PlusButton.DrawHorizontalLine';

export interface WidgetOptionInputs {
  symbol: string;
  interval: string;
  savedData: object | undefined;
  datafeed: KitDatafeed;
  viewport: { width: number; height: number };
  hostname: string;
  quickLimitOrder: () => boolean;
}

export function chartWidgetOptions(i: WidgetOptionInputs): WidgetOptions {
  const narrow = i.viewport.height <= 845 || i.viewport.width <= 1180;
  return {
    theme: 'dark',
    container: 'tv-price-chart',
    library_path: '/charting_library/',
    custom_css_url: '/tradingview.css',
    custom_font_family: chartFonts.inter,
    autosize: true,
    timezone: BROWSER_TIME_ZONE,
    locale: 'en',
    interval: i.interval,
    symbol: i.symbol,
    ...(i.savedData ? { saved_data: i.savedData } : {}),
    auto_save_delay: 1,
    datafeed: i.datafeed,
    disabled_features: narrow ? [...DISABLED, 'header_layouttoggle', 'header_fullscreen_button'] : DISABLED,
    enabled_features: i.hostname.includes('localhost') ? ENABLED : ['iframe_loading_compatibility_mode', ...ENABLED],
    overrides: chartWidgetOverrides,
    settings_overrides: chartWidgetOverrides,
    loading_screen: { backgroundColor: colorTokens['gray-11'], foregroundColor: colorTokens['gray-11'] },
    context_menu: {
      items_processor: async (items) =>
        // The chart widget's menu items are untyped; only their id is read.
        i.quickLimitOrder() ? items.filter((it) => (it as { id?: string })?.id !== PLUS_BUTTON_ITEM) : items,
    },
  };
}

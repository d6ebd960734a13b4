export { NO_ORDER_QUOTE_LIMIT } from './constants';
export {
  BUILT_IN_PERPS_MARKETS,
  BUILT_IN_SPOT_MARKETS,
  BUILT_IN_ASSETS,
  BUILT_IN_TOKENS,
  DEFAULT_L1_INFO,
  BUILT_IN_PERPS_MARKET_LIST,
  BUILT_IN_SPOT_MARKET_LIST,
  BUILT_IN_ASSET_LIST,
  keyMarkets,
} from './builtIn';
export { isPlaceholderMarket, buildPlaceholderMarkets } from './placeholders';

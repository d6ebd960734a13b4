export {
  type MarketType, type MarketStatus, type MarketConfig, type SnapshotStats, type MarketBase, type PerpsMarket,
  type SpotMarket, type Market, type MarketScale, type TokenMarketKind, type TokenAssetType, type TokenInfo, type AssetDetail, type MarketStats, type AssetStats,
  type SystemConfig, type L1Provider, type ContractAddress, type L1Info,
} from './types';
export {
  QRN_ASSET_ID, USDC_ASSET_ID, EXCLUDED_ASSET_ID, NO_ORDER_QUOTE_LIMIT, THOUSANDFOLD_SYMBOL_ALIASES, aliasMarketSymbol,
} from './constants';
export {
  BUILT_IN_PERPS_MARKETS, BUILT_IN_SPOT_MARKETS, BUILT_IN_ASSETS, BUILT_IN_TOKENS, DEFAULT_SYSTEM_CONFIG,
  DEFAULT_L1_INFO, defaultL1Info, BUILT_IN_PERPS_MARKET_LIST, BUILT_IN_SPOT_MARKET_LIST, BUILT_IN_ASSET_LIST,
  keyMarkets,
} from './builtIn';
export { isPlaceholderMarket, buildPlaceholderMarkets } from './placeholders';
export { reduceMarketDetail, keyMarketDetails, reduceAssetDetail, mergeTokenList } from './liveReplacement';

// Reference data the store starts with, before the exchange answers.
import {
  BUILT_IN_ASSET_LIST,
  BUILT_IN_PERPS_MARKET_LIST,
  BUILT_IN_SPOT_MARKET_LIST,
  BUILT_IN_TOKENS,
  DEFAULT_L1_INFO,
} from '../../trading/referenceData';

export const builtInPerpsMarkets = BUILT_IN_PERPS_MARKET_LIST;
export const builtInSpotMarkets = BUILT_IN_SPOT_MARKET_LIST;
export const builtInAssets = BUILT_IN_ASSET_LIST;
export const builtInTokens = BUILT_IN_TOKENS;
export const builtInL1Info = DEFAULT_L1_INFO;

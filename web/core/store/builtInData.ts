// Reference data the store starts with, before the exchange answers.
import {
  BUILT_IN_ASSET_LIST,
  BUILT_IN_PERPS_MARKET_LIST,
  BUILT_IN_SPOT_MARKET_LIST,
  BUILT_IN_TOKENS,
  DEFAULT_L1_INFO,
} from '../../trading/referenceData';
import type { AssetRecord, ExchangeRecord, MarketRecord } from './types';

export const builtInPerpsMarkets = BUILT_IN_PERPS_MARKET_LIST as unknown as readonly MarketRecord[];
export const builtInSpotMarkets = BUILT_IN_SPOT_MARKET_LIST as unknown as readonly MarketRecord[];
export const builtInAssets = BUILT_IN_ASSET_LIST as unknown as readonly AssetRecord[];
export const builtInTokens = BUILT_IN_TOKENS as unknown as readonly ExchangeRecord[];
export const builtInL1Info = DEFAULT_L1_INFO as unknown as ExchangeRecord;

// Reference data the store starts with, before the exchange answers.
// TODO(wire): replace with the built-in tables of web/trading/referenceData once they land.
import type { AssetRecord, ExchangeRecord, MarketRecord } from './types';

export const builtInPerpsMarkets: readonly MarketRecord[] = [];
export const builtInSpotMarkets: readonly MarketRecord[] = [];
export const builtInAssets: readonly AssetRecord[] = [];
export const builtInTokens: readonly ExchangeRecord[] = [];
export const builtInL1Info: ExchangeRecord = {};

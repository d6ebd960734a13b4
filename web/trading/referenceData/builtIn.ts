import { PERPS_MARKET_ROWS } from './perpsMarkets.data';
import { SPOT_MARKET_ROWS } from './spotMarkets.data';
import { TOKEN_ROWS } from './tokens.data';
import { ASSET_ROWS } from './assets.data';
import { keyMarkets } from './marketKeys';
import { DEFAULT_SYSTEM_CONFIG as CORE_SYSTEM_CONFIG } from './systemConfigDefault';
import type { AssetDetail, L1Info, Market, PerpsMarket, SpotMarket, SystemConfig, TokenInfo } from './types';

/** Perpetual markets keyed by market_id, thousandfold symbols already shortened. */
export const BUILT_IN_PERPS_MARKETS: Record<number, PerpsMarket> = keyMarkets(PERPS_MARKET_ROWS);
/** Spot markets keyed by market_id. */
export const BUILT_IN_SPOT_MARKETS: Record<number, SpotMarket> = keyMarkets(SPOT_MARKET_ROWS);

/** Assets keyed by asset_id. */
export const BUILT_IN_ASSETS: Record<number, AssetDetail> = Object.fromEntries(ASSET_ROWS.map((a) => [a.asset_id, a]));

/** Token list in symbol order (the order placeholder ids are derived from). */
export const BUILT_IN_TOKENS: readonly TokenInfo[] = TOKEN_ROWS;

// The contract addresses are deployment settings; the layer-1 query fills them.
export const DEFAULT_L1_INFO: L1Info = {
  l1_providers: [{ chainId: 1, networkId: 1, latestBlockNumber: 0 }],
  l1_providers_health: true,
  validator_info: [],
  contract_addresses: [
    { name: 'ZkQuorlinContract', address: '' },
    { name: 'USDCContract', address: '' },
  ],
  latest_l1_generic_block: 0,
  latest_l1_governance_block: 0,
  latest_l1_desert_block: 0,
};

/** @public */
export const defaultL1Info = DEFAULT_L1_INFO;

/** The same snapshots as lists, in the exchange's shape (symbols not yet shortened). */
export const BUILT_IN_PERPS_MARKET_LIST: readonly PerpsMarket[] = PERPS_MARKET_ROWS;
export const BUILT_IN_SPOT_MARKET_LIST: readonly SpotMarket[] = SPOT_MARKET_ROWS;
export const BUILT_IN_ASSET_LIST: readonly AssetDetail[] = ASSET_ROWS;
export { keyMarkets } from './marketKeys';

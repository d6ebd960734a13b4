// Records of the exchange's reference data, under their wire field names.
// Type aliases rather than interfaces so the records fit the store's open record types.

export type MarketType = 'perp' | 'spot';
type MarketStatus = 'active' | 'inactive';

export type MarketConfig = {
  market_margin_mode: number;
  insurance_fund_account_index: number;
  liquidation_mode: number;
  force_reduce_only: boolean;
  trading_hours: string;
  funding_fee_discounts_enabled?: boolean;
  hidden?: boolean;
  rfq_enabled: boolean;
};

/** Statistics carried by the build-time snapshot; screens read live statistics instead. */
type SnapshotStats = {
  last_trade_price?: number;
  daily_trades_count?: number;
  daily_base_token_volume?: number;
  daily_quote_token_volume?: number;
  daily_price_low?: number;
  daily_price_high?: number;
  daily_price_change?: number;
  daily_chart?: Record<string, number>;
  open_interest?: number;
};

export type MarketBase = SnapshotStats & {
  symbol: string;
  market_id: number;
  market_type: MarketType;
  base_asset_id: number;
  quote_asset_id: number;
  status: MarketStatus;
  taker_fee: string;
  maker_fee: string;
  liquidation_fee: string;
  is_taker_fee_enabled: boolean;
  is_maker_fee_enabled: boolean;
  min_base_amount: string;
  min_quote_amount: string;
  order_quote_limit: string;
  supported_size_decimals: number;
  supported_price_decimals: number;
  supported_quote_decimals: number;
  size_decimals: number;
  price_decimals: number;
};

export type PerpsMarket = MarketBase & {
  market_type: 'perp';
  quote_multiplier: number;
  default_initial_margin_fraction: number;
  min_initial_margin_fraction: number;
  maintenance_margin_fraction: number;
  closeout_margin_fraction: number;
  market_config: MarketConfig;
  strategy_index: number;
  funding_clamp_small: string;
  funding_clamp_big: string;
  base_interest_rate: string;
};

export type SpotMarket = MarketBase & {
  market_type: 'spot';
};

export type Market = PerpsMarket | SpotMarket;

/** The part of a market that names it and scales its numbers: all that formatting needs. */
export type MarketScale = Pick<Market, 'market_id' | 'symbol' | 'market_type' | 'size_decimals' | 'price_decimals'>;

/** Live statistics of a market from the stream, decimal texts already read as numbers. */
export type MarketStats = {
  market_id?: number;
  symbol?: string;
  index_price?: number;
  mark_price?: number;
  mid_price?: number;
  last_trade_price?: number;
  open_interest?: number;
  /** Scaled by 10^6; 0 or 2^56 and above means no limit. */
  open_interest_limit?: number;
  current_funding_rate?: number;
  funding_clamp_small?: number;
  funding_clamp_big?: number;
  daily_price_change?: number;
  daily_price_high?: number;
  daily_price_low?: number;
  daily_base_token_volume?: number;
  daily_quote_token_volume?: number;
  daily_trades_count?: number;
};

/** Live statistics of an asset from the stream. */
export type AssetStats = {
  asset_id?: number;
  symbol?: string;
  index_price?: number;
  total_supplied?: number;
};

type TokenMarketKind = 'PERPS' | 'SPOT';
type TokenAssetType = 'CRYPTO' | 'RWA';

export type TokenInfo = {
  symbol: string;
  name: string;
  logo: string;
  logo_extension: string;
  description_key: string;
  gecko_id: string;
  paprika_id: string;
  market: TokenMarketKind;
  asset_type: TokenAssetType;
  categories: string[];
  is_allowed_mainnet: boolean;
  is_asset_allowed_mainnet: boolean;
};

export type AssetDetail = {
  asset_id: number;
  symbol: string;
  l1_decimals: number;
  decimals: number;
  min_transfer_amount: string;
  min_withdrawal_amount: string;
  margin_mode: 'enabled' | 'disabled';
  index_price: string;
  price_decimals: number;
  l1_address: string;
  loan_to_value: string;
  liquidation_threshold: string;
  liquidation_factor: string;
  liquidation_fee: string;
  global_supply_cap: string;
  user_supply_cap: string;
  total_supplied: string;
};

export type SystemConfig = {
  code?: number;
  liquidity_pool_index: number;
  staking_pool_index: number;
  funding_fee_rebate_account_index: number;
  market_maker_incentive_account_index?: number;
  liquidity_pool_cooldown_period: number;
  staking_pool_lockup_period: number;
  max_integrator_spot_taker_fee: number;
  max_integrator_spot_maker_fee: number;
  max_integrator_perps_taker_fee: number;
  max_integrator_perps_maker_fee: number;
};

export type L1Provider = {
  chainId: number;
  networkId: number;
  latestBlockNumber: number;
};

type ContractAddress = {
  name: string;
  address: string;
};

export type L1Info = {
  code?: number;
  l1_providers: L1Provider[];
  l1_providers_health: boolean;
  validator_info: unknown[];
  contract_addresses: ContractAddress[];
  latest_l1_generic_block: number;
  latest_l1_governance_block: number;
  latest_l1_desert_block: number;
};

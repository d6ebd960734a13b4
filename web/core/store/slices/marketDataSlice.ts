import { builtInAssets, builtInL1Info, builtInPerpsMarkets, builtInSpotMarkets } from '../builtInData';
import { keyBy, keyMarkets } from '../marketKeys';
import type { AssetRecord, ExchangeRecord, IdMap, MarketRecord } from '../types';

export const DEFAULT_SYSTEM_CONFIG = {
  code: 200,
  liquidity_pool_index: 281474976710654,
  staking_pool_index: 281474976624800,
  funding_fee_rebate_account_index: 713888,
  market_maker_incentive_account_index: 723106,
  liquidity_pool_cooldown_period: 300000,
  staking_pool_lockup_period: 259200000,
  max_integrator_spot_taker_fee: 10000,
  max_integrator_spot_maker_fee: 10000,
  max_integrator_perps_taker_fee: 1000,
  max_integrator_perps_maker_fee: 1000,
};

export interface OrderBookState {
  asks: ExchangeRecord[];
  bids: ExchangeRecord[];
  [field: string]: unknown;
}

export interface MarketDataSlice {
  systemConfig: ExchangeRecord;
  l1Info: ExchangeRecord;
  perpsOrderBookMetas: IdMap<MarketRecord>;
  spotOrderBookMetas: IdMap<MarketRecord>;
  assetMetas: IdMap<AssetRecord>;
  perpsMarketsStats: IdMap<ExchangeRecord>;
  spotMarketsStats: IdMap<ExchangeRecord>;
  assetsStats: IdMap<ExchangeRecord>;
  currentMarketId: number;
  trades: ExchangeRecord[] | null;
  newCandlesticks: ExchangeRecord[] | null;
  liquidationTrades: ExchangeRecord[] | null;
  orderBook: OrderBookState | null;
  height: number | null;
}

export const createMarketDataSlice = (): MarketDataSlice => ({
  systemConfig: { ...DEFAULT_SYSTEM_CONFIG },
  l1Info: builtInL1Info,
  perpsOrderBookMetas: keyMarkets(builtInPerpsMarkets),
  spotOrderBookMetas: keyMarkets(builtInSpotMarkets),
  assetMetas: keyBy(builtInAssets, (a) => a.asset_id),
  perpsMarketsStats: {},
  spotMarketsStats: {},
  assetsStats: {},
  currentMarketId: -1,
  trades: null,
  newCandlesticks: null,
  liquidationTrades: null,
  orderBook: null,
  height: null,
});

import { builtInAssets, builtInL1Info, builtInPerpsMarkets, builtInSpotMarkets } from '../builtInData';
import { keyBy, keyMarkets } from '../../../trading/referenceData/marketKeys';
import { DEFAULT_SYSTEM_CONFIG } from '../../../trading/referenceData/systemConfigDefault';
import type { AssetRecord, ExchangeRecord, IdMap, MarketRecord } from '../types';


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

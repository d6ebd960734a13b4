import { builtInAssets, builtInL1Info, builtInPerpsMarkets, builtInSpotMarkets } from '../builtInData';
import { keyBy, keyMarkets } from '../../../trading/referenceData/marketKeys';
import { DEFAULT_SYSTEM_CONFIG } from '../../../trading/referenceData/systemConfigDefault';
import type { IdMap } from '../types';
import type {
  AssetDetail,
  AssetStats,
  L1Info,
  MarketStats,
  PerpsMarket,
  SpotMarket,
  SystemConfig,
} from '../../../trading/referenceData/types';
import type { BookLevel } from '../../../trading/orderBook/types';
import type { ChartBar, TradeRecord } from '../../../trading/presentation/types';

/** Asks rising, bids falling. */
export interface OrderBookState {
  asks: BookLevel[];
  bids: BookLevel[];
}

export interface MarketDataSlice {
  systemConfig: SystemConfig;
  l1Info: L1Info;
  perpsOrderBookMetas: IdMap<PerpsMarket>;
  spotOrderBookMetas: IdMap<SpotMarket>;
  assetMetas: IdMap<AssetDetail>;
  perpsMarketsStats: IdMap<MarketStats>;
  spotMarketsStats: IdMap<MarketStats>;
  assetsStats: IdMap<AssetStats>;
  currentMarketId: number;
  trades: TradeRecord[] | null;
  newCandlesticks: ChartBar[] | null;
  liquidationTrades: TradeRecord[] | null;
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

// Shapes the store holds. Exchange records keep their snake-case field names; the
// full models live with the REST client, the store only fixes what it relies on.
import type { AccountExistence, AccountTradingMode, RouteType } from '../../trading/orderModel/accountEnums';
import type { AssetBalance, Position } from '../../trading/accountMath/types';
import type { OrderRecord, TradeRecord } from '../../trading/presentation/types';

/** Plain object keyed by the decimal text of an integer id. */
export type IdMap<T> = Record<string, T>;

export interface AssetRecord {
  asset_id: number;
  symbol: string;
  decimals?: number;
  [field: string]: unknown;
}

export type ExchangeRecord = Record<string, unknown>;

/** A public-pool share of an account, as the stream reports it. */
export type PoolShare = {
  public_pool_index: number;
  shares_amount: number;
  principal_amount: number;
  entry_timestamp?: number;
};

/** State of a public pool or staking account, as the stream reports it (percentages as numbers). */
export type PoolInfo = {
  status?: number;
  operator_shares?: number;
  total_shares?: number;
  min_operator_share_rate?: number;
  operator_fee?: number;
  annual_percentage_yield?: number;
  sharpe_ratio?: number;
  daily_returns?: { timestamp: number; daily_return: number }[];
  share_prices?: { timestamp: number; share_price: number }[];
  strategies?: { collateral: number }[];
};

/** Average entry price of a spot holding. */
export type SpotAvgEntryPrice = { avg_entry_price: number; asset_size: number };

export interface AccountState {
  positions?: IdMap<Position>;
  shares?: PoolShare[];
  assetBalances?: IdMap<AssetBalance>;
  spotAvgEntryPrices?: IdMap<SpotAvgEntryPrice>;
  activeOrders?: IdMap<OrderRecord[]>;
  inactiveOrders?: IdMap<OrderRecord[]>;
  trades?: IdMap<TradeRecord[]>;
  dailyVolume?: number;
  weeklyVolume?: number;
  monthlyVolume?: number;
  totalVolume?: number;
  poolInfo?: PoolInfo;
}

export interface SlTpInput {
  input: string | null;
  value: string;
  isLimit: boolean;
  limitPrice: string;
}

export interface ScaleInput {
  startPrice: string;
  endPrice: string;
  orderCount: string;
  skew: string;
}

export type DisplayedForm =
  { type: 'placeOrder' } | { type: 'closePosition' } | { type: 'modifyOrder'; orderId: string | number } | { type: 'modifyPosition' };

export type TimeInForceUnit = 's' | 'm' | 'h' | 'd';

/** Which side of the book a table lists. */
export type SideFilter = 'all' | 'asks' | 'bids';

export interface TableFilters {
  marketId: number | undefined;
  side: SideFilter;
  orderType: string;
  tradeType: string;
  role: string;
  aggregateByOrder: boolean;
  transferHistoryType: string;
  marketType: string;
}

export type { AccountExistence, AccountTradingMode };

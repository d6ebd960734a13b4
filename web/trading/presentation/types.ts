// REST order and trade records after normalisation (decimal texts read as numbers).
// Type aliases, not interfaces: a record stays assignable to the helpers that take any plain record.

export type OrderRecord = {
  order_id?: string;
  /** The client order index as exact text. */
  client_order_id?: string;
  order_index?: number;
  market_index?: number;
  type: string;
  status: string;
  trigger_status?: string;
  time_in_force?: string;
  is_ask: boolean;
  price: number;
  trigger_price: number;
  initial_base_amount: number;
  remaining_base_amount: number;
  filled_base_amount: number;
  filled_quote_amount: number;
  /** ms since the epoch. */
  order_expiry: number;
  /** s since the epoch. */
  created_at: number;
  reduce_only: boolean;
  parent_order_id?: string | number;
};

export type TradeRecord = {
  trade_id: number | string;
  type: string;
  market_id?: number;
  size: number;
  price: number;
  usd_amount: number;
  ask_account_id: number;
  bid_account_id: number;
  is_maker_ask: boolean;
  ask_id_str?: string;
  bid_id_str?: string;
  ask_account_pnl?: number | null;
  bid_account_pnl?: number | null;
  /** ms since the epoch. */
  timestamp: number;
  tx_hash?: string;
  /** Fee ticks (1e-6); absent ones read as 0. */
  taker_fee: number;
  maker_fee: number;
  integrator_taker_fee: number;
  integrator_maker_fee: number;
  maker_position_size_before?: number | null;
  taker_position_size_before?: number | null;
  maker_entry_quote_before?: number | null;
  taker_entry_quote_before?: number | null;
  maker_initial_margin_fraction_before?: number | null;
  taker_initial_margin_fraction_before?: number | null;
};

export type Translate = (key: string, options?: Record<string, unknown>) => string;

/** One candle as the charts draw it; the stream hands the newest ones to the store. */
export type ChartBar = {
  time: number;
  open: number;
  high: number;
  low: number;
  close: number;
  volume: number;
  volumeBase: number;
  lastTradeId: number;
  marketId: number;
  resolution: string;
};

// Inputs of the account arithmetic, in human units (numbers), under wire field names.

export const CROSS = 0;
export const ISOLATED = 1;

/** The store's position record; a type alias so it stays assignable to plain-record helpers. */
export type Position = {
  market_id: number;
  /** 1 long, -1 short. */
  sign: number;
  /** Absolute size in base units. */
  position: number;
  avg_entry_price: number;
  /** 1/10,000 units. */
  initial_margin_fraction: number;
  margin_mode: number;
  allocated_margin: number;
  total_funding_paid_out?: number;
  total_discount?: number;
};

export interface AssetBalance {
  asset_id: number;
  balance: number;
  margin_balance: number;
  available_balance: number;
  available_margin_balance: number;
  locked_balance: number;
  margin_mode: 'enabled' | 'disabled' | string;
}

export interface AssetRisk {
  asset_id: number;
  decimals: number;
  loan_to_value: number | string;
  liquidation_threshold: number | string;
}

export interface PerpMarketRisk {
  market_id: number;
  size_decimals: number;
  price_decimals: number;
  default_initial_margin_fraction: number;
  maintenance_margin_fraction: number;
}

export interface RestingOrder {
  type: string;
  reduce_only: boolean;
  is_ask: boolean;
  remaining_base_amount: number;
  price: number;
}

/** Keyed by the id (market or asset) as the store keys it. */
export type ById<T> = Readonly<Record<string | number, T>>;
export type Collection<T> = ById<T> | readonly T[];

export function listOf<T>(items: Collection<T> | null | undefined): T[] {
  if (!items) return [];
  return Array.isArray(items) ? [...items] : Object.values(items as ById<T>);
}

export function priceOf(prices: ById<number | null | undefined> | null | undefined, id: number): number | undefined {
  const p = prices?.[id];
  return typeof p === 'number' && Number.isFinite(p) ? p : undefined;
}

// The three segments of an asset's margin bar, as shares of the account's cap on it.
export interface AssetMeta {
  asset_id: number;
  symbol: string;
  margin_mode?: string;
  user_supply_cap?: string;
}

export interface AssetBalanceLike {
  balance?: number;
  margin_balance?: number;
  margin_mode?: string;
}

export interface Segment {
  kind: 'inUse' | 'margined' | 'available';
  value: number;
  percent: number;
}

const finite = (n: number) => (Number.isFinite(n) ? n : 0);

/** In use = margined - transferable; margined = transferable; available = min(balance, cap - margined). Only positive ones. */
export function usageSegments(asset: AssetMeta, balance: AssetBalanceLike | undefined, transferable: number): Segment[] {
  // The cap is reference data, a decimal text; the balances arrive as numbers.
  const cap = finite(Number(asset.user_supply_cap ?? 0));
  if (cap <= 0) return [];
  const margined = finite(balance?.margin_balance ?? 0);
  const values: [Segment['kind'], number][] = [
    ['inUse', margined - transferable],
    ['margined', transferable],
    ['available', Math.min(finite(balance?.balance ?? 0), cap - margined)],
  ];
  return values.filter(([, v]) => v > 0).map(([kind, value]) => ({ kind, value, percent: (value / cap) * 100 }));
}

// The three segments of an asset's margin bar, as shares of the account's cap on it.
export interface AssetMeta {
  asset_id: number;
  symbol: string;
  margin_mode?: string;
  user_supply_cap?: string | number;
}

export interface AssetBalanceLike {
  balance?: string | number;
  margin_balance?: string | number;
  margin_mode?: string;
}

export interface Segment {
  kind: 'inUse' | 'margined' | 'available';
  value: number;
  percent: number;
}

const num = (v: string | number | undefined) => {
  const n = Number(v ?? 0);
  return Number.isFinite(n) ? n : 0;
};

/** In use = margined - transferable; margined = transferable; available = min(balance, cap - margined). Only positive ones. */
export function usageSegments(asset: AssetMeta, balance: AssetBalanceLike | undefined, transferable: number): Segment[] {
  const cap = num(asset.user_supply_cap);
  if (cap <= 0) return [];
  const margined = num(balance?.margin_balance);
  const values: [Segment['kind'], number][] = [
    ['inUse', margined - transferable],
    ['margined', transferable],
    ['available', Math.min(num(balance?.balance), cap - margined)],
  ];
  return values.filter(([, v]) => v > 0).map(([kind, value]) => ({ kind, value, percent: (value / cap) * 100 }));
}

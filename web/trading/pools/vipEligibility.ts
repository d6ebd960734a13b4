// Who may ask for VIP support: tier and volume, stake, equity, referred volume, account age or the allow list.
const WEEK_S = 604_800;
const VIP_CREATED_BEFORE_S = 1_746_057_600;

export interface VipFacts {
  tier: string | null;
  tierLastUpdate: number | null;
  weeklyVolume: number;
  stakedAmount: number;
  totalEquity: number | null;
  referredVolume: number;
  createdAt: number | null;
  address: string;
  /** Addresses that are VIP whatever their figures. */
  allowList: readonly string[];
  nowSeconds: number;
}

export function isVipEligible(f: VipFacts): boolean {
  const address = f.address.toLowerCase();
  return (
    (f.tier === 'premium' && f.tierLastUpdate !== null && f.nowSeconds - f.tierLastUpdate >= WEEK_S && f.weeklyVolume >= 1_000_000) ||
    f.stakedAmount >= 15_000 ||
    (f.totalEquity ?? 0) >= 100_000 ||
    f.referredVolume >= 200_000_000 ||
    (f.createdAt !== null && f.createdAt < VIP_CREATED_BEFORE_S) ||
    (address !== '' && f.allowList.some((a) => a.toLowerCase() === address))
  );
}

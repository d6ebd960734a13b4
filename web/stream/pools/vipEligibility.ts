// Who may ask for VIP support: tier and volume, stake, equity, referred volume, account age or the allow list.
import { useAppStore } from '../../core/store';
import type { ExchangeRecord } from '../../core/store/types';
import { useAccountIndex, useAccountMetadata, useL1Address } from '../queries/accountQueries';
import { useAllUserReferrals } from '../queries/referralQueries';
import { useAccountEquity, useStakedAmount } from './equity';
import { poolSettings } from './poolSettings';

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
    (address !== '' && poolSettings.vipAllowList.some((a) => a.toLowerCase() === address))
  );
}

export function useIsVipEligible(): boolean {
  const { data: referrals } = useAllUserReferrals();
  const tier = useAppStore((s) => s.userTier);
  const tierLastUpdate = useAppStore((s) => s.userTierLastUpdate);
  const weeklyVolume = useAppStore((s) => s.accounts[s.accountIndex]?.weeklyVolume ?? 0);
  const account = useAccountIndex();
  const stakedAmount = useStakedAmount();
  const { totalEquity } = useAccountEquity();
  const { data: metadata } = useAccountMetadata();
  const address = useL1Address();
  const referredVolume = (referrals ?? []).reduce((s, r) => s + Number((r.trade_stats as ExchangeRecord | undefined)?.volume ?? 0) / 1e6, 0);
  const createdAt = metadata?.[String(account)]?.created_at;
  return isVipEligible({
    tier,
    tierLastUpdate,
    weeklyVolume,
    stakedAmount,
    totalEquity,
    referredVolume,
    createdAt: typeof createdAt === 'number' ? createdAt : null,
    address,
    nowSeconds: Math.floor(Date.now() / 1000),
  });
}

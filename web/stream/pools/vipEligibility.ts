// The facts the VIP rule reads, gathered from the store and the account's queries.
import { useAppStore } from '../../core/store';
import type { ExchangeRecord } from '../../core/store/types';
import { useAccountIndex, useAccountMetadata, useL1Address } from '../queries/accountQueries';
import { useAllUserReferrals } from '../queries/referralQueries';
import { useAccountEquity, useStakedAmount } from './equity';
import { poolSettings } from './poolSettings';
import { isVipEligible } from '../../trading/pools/vipEligibility';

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
  const referredVolume = (referrals ?? []).reduce(
    (s, r) => s + Number((r.trade_stats as ExchangeRecord | undefined)?.volume ?? 0) / 1e6,
    0,
  );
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
    allowList: poolSettings.vipAllowList,
    nowSeconds: Math.floor(Date.now() / 1000),
  });
}

import { useAppStore } from '../store';
import { feeTierIndex, nextFeeTierFrom, stakingTierIndex, type NextFeeTier } from '../../trading/fees/feeTiers';

const selectTierName = (s: { userTierName?: unknown }) => (typeof s.userTierName === 'string' ? s.userTierName : null);
const selectTier = (s: { userTier?: unknown }) => (typeof s.userTier === 'string' ? s.userTier : null);

/** The account's tier and the one above it; null for standard accounts. */
export function useNextFeeTier(): NextFeeTier | null {
  const tierName = useAppStore(selectTierName);
  if (!tierName || tierName === 'standard') return null;
  return nextFeeTierFrom(feeTierIndex(tierName));
}

/** The tier a stake of this size would reach; null for standard accounts. */
export function useFeeTierForStake(stakedAmount: number): NextFeeTier | null {
  const tier = useAppStore(selectTier);
  if (!tier || tier === 'standard') return null;
  return nextFeeTierFrom(stakingTierIndex(stakedAmount));
}

/** @public */
export const useNextFeeTierByVolume = useFeeTierForStake;

// What the bridge list means for the onboarding gate and for the arrival notice. Pure.
import type { DepositTracking } from '../../../app/session/walletServices';
import type { BridgeRecord } from '../bridge/bridgeRecords';
import type { CreationWatch } from './depositHooks';

const ANNOUNCE_WINDOW_S = 2 * 60 * 60;

/** The classic dialog's deposit status: the first bridge record and the contract deposit's watch. */
export function classicDepositTracking(
  bridges: readonly BridgeRecord[] | undefined,
  isLoading: boolean,
  watch: CreationWatch,
): DepositTracking {
  const first = bridges?.[0]?.status;
  return {
    hasCompletedDeposit: first === 'completed' || watch === 'creating',
    hasPendingDeposit: first === 'bridging' || first === 'pending',
    shouldCreateAccount: first === 'bridging' || first === 'completed' || watch === 'completed',
    hasNoDeposits: (bridges?.length ?? 0) === 0 && watch !== 'creating',
    isLoading,
  };
}

/**
 * A completed first record not yet remembered and at most 2 hours old is announced when the
 * account exists, else only remembered; anything else is left alone.
 */
export function bridgeArrival(
  first: BridgeRecord | undefined,
  lastDeposit: string | null,
  nowMs: number,
  accountExists: boolean,
): 'none' | 'remember' | 'announce' {
  if (!first || first.status !== 'completed' || String(first.created_at) === lastDeposit) return 'none';
  if (first.created_at < nowMs / 1000 - ANNOUNCE_WINDOW_S) return 'none';
  return accountExists ? 'announce' : 'remember';
}

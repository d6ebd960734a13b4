// Reading the checkout's recent deposits: which completed ones to announce, what each delivered,
// and the deposit status the onboarding gate follows while the checkout is the integration.
import type { DepositTracking } from '../../../app/session/walletServices';
import type { AssetDetail } from '../../../trading/referenceData/types';
import type { FunkitTracking } from '../deposit/depositFlowStore';
import { ETHEREUM_TWIN } from './checkoutConfig';
import type { CheckoutDeposit } from './checkoutKit';

/** Completed since the checkout started and not yet announced. */
export function depositsToAnnounce(deposits: readonly CheckoutDeposit[], tracking: FunkitTracking): CheckoutDeposit[] {
  return deposits.filter(
    (d) => d.state === 'COMPLETED' && d.updatedTimeMs >= tracking.watchingSince && !tracking.notifiedIds.includes(d.id),
  );
}

/** The token symbol and amount a deposit delivered; an unknown token keeps its address and raw amount. */
export function deliveredBy(deposit: CheckoutDeposit, assets: readonly AssetDetail[]): { token_symbol: string; amount: string | number } {
  const target =
    deposit.toChainId === '1' ? deposit.toTokenAddress : (ETHEREUM_TWIN[deposit.toTokenAddress.toLowerCase()] ?? deposit.toTokenAddress);
  const asset = assets.find((a) => typeof a.l1_address === 'string' && a.l1_address.toLowerCase() === target.toLowerCase());
  const decimals = asset?.l1_decimals;
  const amount =
    typeof decimals === 'number' && /^\d+$/.test(deposit.toAmountBaseUnit)
      ? Number(deposit.toAmountBaseUnit) / 10 ** decimals
      : deposit.toAmountBaseUnit;
  return { token_symbol: asset?.symbol ?? target, amount };
}

export function checkoutDepositTracking(deposits: readonly CheckoutDeposit[] | undefined, isLoading: boolean): DepositTracking {
  const completed = (deposits ?? []).some((d) => d.state === 'COMPLETED');
  const pending = (deposits ?? []).some((d) => d.state === 'PENDING_RECEIVAL');
  return {
    hasCompletedDeposit: completed,
    hasPendingDeposit: pending,
    shouldCreateAccount: completed,
    hasNoDeposits: !completed && !pending,
    isLoading,
  };
}

// Which action a sub-account row offers: fund an empty sub-account, switch to another account,
// or go trade with the current one (nothing when already on the trade page).
export type SubAccountAction = 'transfer' | 'switch' | 'trade' | null;

export function subAccountAction({
  isSub,
  totalEquity,
  isCurrent,
  currentIsPool,
  onTradePage,
}: {
  isSub: boolean;
  /** None while unknown: an unknown equity is not taken for an empty account. */
  totalEquity: number | null | undefined;
  isCurrent: boolean;
  currentIsPool: boolean;
  onTradePage: boolean;
}): SubAccountAction {
  if (isSub && totalEquity === 0 && !currentIsPool) return 'transfer';
  if (!isCurrent) return 'switch';
  return onTradePage ? null : 'trade';
}
